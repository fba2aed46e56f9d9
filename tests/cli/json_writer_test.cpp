#include "cli/json_writer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gifimage::cli {
namespace {

TEST(JsonQuote, EscapesWhatJsonRequiresAndKeepsUtf8TextAsItIs) {
    struct Case {
        std::string bytes;
        std::string quoted;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"plain text 123", R"("plain text 123")"},
        {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
        {std::string("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        // Text that is not UTF-8: DEL and every high byte become their Latin-1 code point.
        {"\x7f\x80\xe9\xff", R"("\u007f\u0080\u00e9\u00ff")"},
        {"caf\xe9 \xc3\xa9", R"("caf\u00e9 \u00c3\u00a9")"},
        // UTF-8 text goes out as it is, in sequences of two, three and four bytes.
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x84",
         "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\x84\""},
        {"\x7f\xc3\xa9", "\"\\u007f\xc3\xa9\""},
        // Overlong forms, surrogate halves, code points above U+10FFFF and cut sequences are
        // not UTF-8.
        {"\xc0\xaf", R"("\u00c0\u00af")"},
        {"\xe0\x80\xaf", R"("\u00e0\u0080\u00af")"},
        {"\xed\xa0\x80", R"("\u00ed\u00a0\u0080")"},
        {"\xf4\x90\x80\x80", R"("\u00f4\u0090\u0080\u0080")"},
        {"\xe2\x82", R"("\u00e2\u0082")"},
        {"/", R"("/")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonQuote(c.bytes), c.quoted) << c.quoted;
}

TEST(JsonWriter, PutsCommasBetweenValuesAtEveryLevel) {
    std::ostringstream out;
    TJsonWriter json(out);
    json.BeginObject();
    json.Key("a").Number(-1);
    json.Key("b").BeginArray();
    json.Bool(true);
    json.Null();
    json.BeginObject();
    json.EndObject();
    json.StringArray({});
    json.StringArray({"x", "y"});
    json.EndArray();
    json.Key("c").NumberOrNull(std::nullopt);
    json.Key("d").StringOrNull(std::string("z"));
    json.EndObject();
    EXPECT_EQ(out.str(), R"({"a":-1,"b":[true,null,{},[],["x","y"]],"c":null,"d":"z"})");
}

} // namespace
} // namespace gifimage::cli

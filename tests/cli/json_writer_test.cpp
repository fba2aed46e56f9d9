#include "cli/json_writer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gifimage::cli {
namespace {

TEST(JsonQuote, EscapesWhatJsonRequiresAndKeepsTheOutputAscii) {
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
        // DEL and every high byte become their Latin-1 code point.
        {"\x7f\x80\xe9\xff", R"("\u007f\u0080\u00e9\u00ff")"},
        // UTF-8 input is not taken apart as UTF-8: each byte stands for itself.
        {"\xc3\xa9", R"("\u00c3\u00a9")"},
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

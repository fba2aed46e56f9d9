#include "tests/cli/json_value.h"

#include <stdexcept>

namespace clitest {

namespace {

class Parser {
public:
    explicit Parser(const std::string& text) : Text_(text) {}

    JsonValue ParseDocument() {
        JsonValue value = ParseValue();
        SkipSpace();
        if (Pos_ != Text_.size())
            Fail("text after the value");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("invalid JSON at offset " + std::to_string(Pos_) + ": " + what);
    }

    void SkipSpace() {
        while (Pos_ < Text_.size() && (Text_[Pos_] == ' ' || Text_[Pos_] == '\t' ||
                                       Text_[Pos_] == '\n' || Text_[Pos_] == '\r'))
            ++Pos_;
    }

    char Next() {
        if (Pos_ >= Text_.size())
            Fail("unexpected end");
        return Text_[Pos_++];
    }

    void Expect(const std::string& word) {
        if (Text_.compare(Pos_, word.size(), word) != 0)
            Fail("expected " + word);
        Pos_ += word.size();
    }

    JsonValue ParseValue() {
        SkipSpace();
        if (Pos_ >= Text_.size())
            Fail("missing value");
        JsonValue value;
        const char c = Text_[Pos_];
        if (c == '{') {
            value.Kind = JsonValue::Type::Object;
            ParseObject(value);
        } else if (c == '[') {
            value.Kind = JsonValue::Type::Array;
            ParseArray(value);
        } else if (c == '"') {
            value.Kind = JsonValue::Type::String;
            value.String = ParseString();
        } else if (c == 't' || c == 'f') {
            value.Kind = JsonValue::Type::Bool;
            value.Boolean = c == 't';
            Expect(value.Boolean ? "true" : "false");
        } else if (c == 'n') {
            Expect("null");
        } else {
            value.Kind = JsonValue::Type::Number;
            value.Number = ParseInteger();
        }
        return value;
    }

    void ParseObject(JsonValue& value) {
        Expect("{");
        SkipSpace();
        if (Pos_ < Text_.size() && Text_[Pos_] == '}') {
            ++Pos_;
            return;
        }
        for (;;) {
            SkipSpace();
            if (Pos_ >= Text_.size() || Text_[Pos_] != '"')
                Fail("expected a key");
            std::string key = ParseString();
            SkipSpace();
            Expect(":");
            value.Keys.push_back(std::move(key));
            value.Values.push_back(ParseValue());
            SkipSpace();
            if (Next() == '}')
                return;
            --Pos_;
            Expect(",");
        }
    }

    void ParseArray(JsonValue& value) {
        Expect("[");
        SkipSpace();
        if (Pos_ < Text_.size() && Text_[Pos_] == ']') {
            ++Pos_;
            return;
        }
        for (;;) {
            value.Array.push_back(ParseValue());
            SkipSpace();
            if (Next() == ']')
                return;
            --Pos_;
            Expect(",");
        }
    }

    std::int64_t ParseInteger() {
        const std::size_t start = Pos_;
        if (Pos_ < Text_.size() && Text_[Pos_] == '-')
            ++Pos_;
        const std::size_t digits = Pos_;
        while (Pos_ < Text_.size() && Text_[Pos_] >= '0' && Text_[Pos_] <= '9')
            ++Pos_;
        if (Pos_ == digits || (Text_[digits] == '0' && Pos_ - digits > 1))
            Fail("bad number");
        return std::stoll(Text_.substr(start, Pos_ - start));
    }

    unsigned ParseHex4() {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = Next();
            code <<= 4;
            if (h >= '0' && h <= '9')
                code |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                code |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                code |= static_cast<unsigned>(h - 'A' + 10);
            else
                Fail("bad \\u escape");
        }
        return code;
    }

    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string ParseString() {
        Expect("\"");
        std::string out;
        for (;;) {
            const auto c = static_cast<unsigned char>(Next());
            if (c == '"')
                return out;
            if (c < 0x20)
                Fail("raw control character in a string");
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            switch (Next()) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                const unsigned code = ParseHex4();
                if (code < 0x100)
                    out += static_cast<char>(code);
                else
                    AppendUtf8(out, code);
                break;
            }
            default:
                Fail("bad escape");
            }
        }
    }

    const std::string& Text_;
    std::size_t Pos_ = 0;
};

} // namespace

const JsonValue& JsonValue::operator[](const std::string& key) const {
    if (Kind != Type::Object)
        throw std::runtime_error("not an object, looking for " + key);
    for (std::size_t i = 0; i < Keys.size(); ++i)
        if (Keys[i] == key)
            return Values[i];
    throw std::runtime_error("no key " + key);
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
    if (Kind != Type::Array || index >= Array.size())
        throw std::runtime_error("no element " + std::to_string(index));
    return Array[index];
}

JsonValue ParseJson(const std::string& text) {
    return Parser(text).ParseDocument();
}

} // namespace clitest

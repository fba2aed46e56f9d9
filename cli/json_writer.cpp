#include "cli/json_writer.h"

namespace gifimage::cli {

namespace {

void AppendUnicodeEscape(std::string& out, unsigned char byte) {
    static const char hex[] = "0123456789abcdef";
    out += "\\u00";
    out += hex[byte >> 4];
    out += hex[byte & 0x0F];
}

// The length of the UTF-8 sequence that starts at text[at], or 0 when none does: no overlong
// form, no surrogate half, nothing above U+10FFFF.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // Per lead byte: the length and the range the second byte must be in.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
    if (length == 0 || at + length > text.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

bool IsUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceAt(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

} // namespace

std::string JsonQuote(const std::string& bytes) {
    const bool utf8 = IsUtf8(bytes);
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Control characters must be escaped, and DEL is. The bytes of UTF-8 text go out
            // as they are; other high bytes are taken as Latin-1.
            if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && !utf8))
                AppendUnicodeEscape(out, byte);
            else
                out += c;
        }
    }
    out += '"';
    return out;
}

void TJsonWriter::BeforeValue() {
    if (AfterKey_) {
        AfterKey_ = false;
        return;
    }
    if (!HasValue_.empty()) {
        if (HasValue_.back())
            Out_ << ',';
        HasValue_.back() = true;
    }
}

void TJsonWriter::BeginObject() {
    BeforeValue();
    Out_ << '{';
    HasValue_.push_back(false);
}

void TJsonWriter::EndObject() {
    HasValue_.pop_back();
    Out_ << '}';
}

void TJsonWriter::BeginArray() {
    BeforeValue();
    Out_ << '[';
    HasValue_.push_back(false);
}

void TJsonWriter::EndArray() {
    HasValue_.pop_back();
    Out_ << ']';
}

TJsonWriter& TJsonWriter::Key(const std::string& name) {
    BeforeValue();
    Out_ << JsonQuote(name) << ':';
    AfterKey_ = true;
    return *this;
}

void TJsonWriter::String(const std::string& value) {
    BeforeValue();
    Out_ << JsonQuote(value);
}

void TJsonWriter::Number(std::int64_t value) {
    BeforeValue();
    Out_ << value;
}

void TJsonWriter::Bool(bool value) {
    BeforeValue();
    Out_ << (value ? "true" : "false");
}

void TJsonWriter::Null() {
    BeforeValue();
    Out_ << "null";
}

void TJsonWriter::NumberOrNull(const std::optional<int>& value) {
    if (value)
        Number(*value);
    else
        Null();
}

void TJsonWriter::StringOrNull(const std::optional<std::string>& value) {
    if (value)
        String(*value);
    else
        Null();
}

void TJsonWriter::StringArray(const std::vector<std::string>& values) {
    BeginArray();
    for (const auto& value : values)
        String(value);
    EndArray();
}

void TJsonWriter::LineArray(const host::TStringList& lines) {
    BeginArray();
    for (const std::string_view line : lines)
        String(std::string(line));
    EndArray();
}

} // namespace gifimage::cli

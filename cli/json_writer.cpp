#include "cli/json_writer.h"

namespace gifimage::cli {

namespace {

void AppendUnicodeEscape(std::string& out, unsigned char byte) {
    static const char hex[] = "0123456789abcdef";
    out += "\\u00";
    out += hex[byte >> 4];
    out += hex[byte & 0x0F];
}

} // namespace

std::string JsonQuote(const std::string& bytes) {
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
            // Control characters must be escaped; DEL and the high bytes are escaped so that
            // the output stays ASCII.
            if (byte < 0x20 || byte >= 0x7F)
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

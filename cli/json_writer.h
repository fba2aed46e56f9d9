#pragma once
// TJsonWriter: writes compact JSON (no spaces, no line breaks) to a stream as the caller walks
// its data: objects, arrays, keys and values, with the commas put in for it.
//
// Strings are byte strings of unknown encoding (GIF comments carry no charset). A string that
// is valid UTF-8 is written as it is (but for the escapes JSON needs); in any other, every byte
// of 0x80 and above is taken as Latin-1 and written as \u00XX. Either way the output is valid
// UTF-8, whatever the file held.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/core/string_list.h"

namespace gifimage::cli {

class TJsonWriter {
public:
    explicit TJsonWriter(std::ostream& out) : Out_(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The key of the next value in the current object: json.Key("width").Number(640).
    TJsonWriter& Key(const std::string& name);

    void String(const std::string& value);
    void Number(std::int64_t value);
    void Bool(bool value);
    void Null();
    // The value, or null when there is none.
    void NumberOrNull(const std::optional<int>& value);
    void StringOrNull(const std::optional<std::string>& value);
    void StringArray(const std::vector<std::string>& values);
    // The lines one by one, without a copy of them all.
    void LineArray(const host::TStringList& lines);

private:
    // Writes the comma that separates this value from the one before it in its container.
    void BeforeValue();

    std::ostream& Out_;
    // One flag per open container: whether it already holds a value.
    std::vector<bool> HasValue_;
    bool AfterKey_ = false;
};

// The JSON string literal of the bytes, quotes included.
std::string JsonQuote(const std::string& bytes);

} // namespace gifimage::cli

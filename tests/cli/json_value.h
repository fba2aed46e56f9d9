#pragma once
// A small JSON reader for the tests: parses what the command printed, strictly, so that a test
// fails on anything that is not valid JSON, and gives access to keys in their order.

#include <cstdint>
#include <string>
#include <vector>

namespace clitest {

struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };

    Type Kind = Type::Null;
    bool Boolean = false;
    // The command prints integers only; a fraction or exponent is a parse error.
    std::int64_t Number = 0;
    // Decoded: \u00XX gives the byte XX, larger code points their UTF-8 bytes.
    std::string String;
    std::vector<JsonValue> Array;
    // An object's members in their order: keys and values side by side (a pair could not hold
    // the still incomplete JsonValue).
    std::vector<std::string> Keys;
    std::vector<JsonValue> Values;

    bool IsNull() const { return Kind == Type::Null; }
    // The member of an object; a missing key fails the test with an exception.
    const JsonValue& operator[](const std::string& key) const;
    const JsonValue& operator[](std::size_t index) const;
};

// Raises std::runtime_error, naming the offset, for anything but exactly one JSON value
// (surrounding white space allowed).
JsonValue ParseJson(const std::string& text);

} // namespace clitest

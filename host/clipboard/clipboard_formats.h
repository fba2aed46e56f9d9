#pragma once
// Clipboard formats: the standard ones by number and the others registered by name. Every
// program that registers the same name gets the same format, which is how two parts of a
// program (or a desktop clipboard and the library) agree on what a block of data holds.
// Thread-safe.

#include <cstdint>
#include <string>

namespace host::win {

inline constexpr std::uint16_t CF_TEXT = 1;
inline constexpr std::uint16_t CF_BITMAP = 2;
inline constexpr std::uint16_t CF_PALETTE = 9;

// Registered formats are numbered from here up to 0xFFFF.
inline constexpr std::uint16_t kFirstRegisteredFormat = 0xC000;

// The format of the name: the one it was given before, else the next free number. Names are
// compared exactly. 0 for an empty name and once every number is taken.
std::uint16_t RegisterClipboardFormatA(const std::string& name);

// The name a format was registered under; empty for standard and unknown formats.
std::string GetClipboardFormatNameA(std::uint16_t format);

} // namespace host::win

#pragma once
// The readable form of `info`: an aligned summary of one file for a terminal.

#include <ostream>

#include "cli/file_info.h"

namespace gifimage::cli {

void WriteInfoText(const TFileInfo& info, std::ostream& out);

// The bytes with everything but printable ASCII shown as \xNN, so that a comment can neither
// garble the terminal nor send it control sequences.
std::string PrintableText(const std::string& bytes);

} // namespace gifimage::cli

#pragma once
// The readable form of `info`: an aligned summary of one file for a terminal.

#include <ostream>

#include "cli/file_info.h"

namespace gifimage::cli {

void WriteInfoText(const TFileInfo& info, std::ostream& out);

} // namespace gifimage::cli

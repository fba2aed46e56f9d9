#pragma once
// The JSON form of `info`: one object per file, on one line.

#include <ostream>

#include "cli/file_info.h"

namespace gifimage::cli {

// Writes the object and the line break after it.
void WriteInfoJson(const TFileInfo& info, std::ostream& out);

} // namespace gifimage::cli

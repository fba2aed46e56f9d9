#pragma once
// `gifimage recode [--encoding lzw|rle] IN OUT`: reads a GIF file and writes it again with the
// chosen pixel-data encoder. OUT is replaced only once the whole new file is on disk, so a
// failure never leaves a half-written OUT behind.

#include "cli/command.h"

#include <ostream>
#include <string>
#include <vector>

namespace gifimage::cli {

extern const char* const kRecodeSummary;
extern const char* const kRecodeHelp;

// args are the words after "recode". Returns 0 when OUT was written, 1 when IN could not be
// read or OUT could not be written (the reason on err), 2 for a usage error (one line on err).
int RunRecode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const TCommand RecodeCommand;

} // namespace gifimage::cli

#pragma once
// `gifimage info [--json] FILE...`: what each GIF file holds, as a readable summary or as one
// JSON object per line.

#include "cli/command.h"

namespace gifimage::cli {

extern const TCommand InfoCommand;

} // namespace gifimage::cli

#pragma once
// `gifimage optimize [-O1|-O2|-O3] [--passes LIST] IN OUT`: a smaller file that shows exactly
// the same animation.

#include "cli/command.h"

namespace gifimage::cli {

extern const TCommand OptimizeCommand;

} // namespace gifimage::cli

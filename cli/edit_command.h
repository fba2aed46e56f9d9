#pragma once
// `gifimage edit [OPTIONS] IN... OUT`: frames chosen, timed, cut, turned, merged or taken apart,
// on the GIF itself.

#include "cli/command.h"

namespace gifimage::cli {

extern const TCommand EditCommand;

} // namespace gifimage::cli

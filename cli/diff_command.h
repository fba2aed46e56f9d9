#pragma once
// `gifimage diff A B`: whether two GIF files show the same animation.

#include "cli/command.h"

namespace gifimage::cli {

extern const TCommand DiffCommand;

} // namespace gifimage::cli

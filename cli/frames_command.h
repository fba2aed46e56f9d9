#pragma once
// `gifimage frames [--background RRGGBB] [--format bmp|png|rgba] FILE OUTDIR`: plays the image
// once, as the animation painter shows it, and writes every composed picture with a list of them.

#include "cli/command.h"

namespace gifimage::cli {

extern const TCommand FramesCommand;

} // namespace gifimage::cli

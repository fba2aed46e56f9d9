#pragma once
// `gifimage convert [OPTIONS] IN... OUT.gif`: BMP, ICO and PNG pictures become the frames of a
// GIF file, reduced to a palette with the library's colour reduction; several pictures make an
// animation.

#include "cli/command.h"

namespace gifimage::cli {

extern const TCommand ConvertCommand;

} // namespace gifimage::cli

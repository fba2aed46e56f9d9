#pragma once
// The pictures `gifimage convert` takes: BMP, ICO and PNG files, told apart by their first
// bytes. A PNG's pixels of alpha below half are transparent; so are the pixels of a colour the
// user names, in BMP and PNG files (icons bring their own mask).

#include <memory>
#include <optional>
#include <string>

#include "host/core/colors.h"
#include "host/graphics/graphic.h"

namespace gifimage::cli {

// "-" stands for standard input. Raises EInvalidGraphic for a file of none of the three forms,
// the file layer's errors (with the system's reason) and the reader's.
std::unique_ptr<host::TGraphic> LoadPicture(const std::string& file,
                                            std::optional<host::TColor> transparent);

// Lets icons read their PNG-compressed images.
void InstallIconPngDecoder();

} // namespace gifimage::cli

#pragma once
// Pillow and ImageMagick, run as their users run them, on GIF files: what each shows, frame
// by frame, summed up so that two files can be compared. Both read what a file leaves unsaid
// otherwise than giflib does (Pillow reuses the disposal of the frame before for a frame
// whose disposal is 0; ImageMagick keeps the delay of the frame before for a frame without a
// graphic control), so an optimised file must show the same in them too.

#include <optional>
#include <string>

namespace clitest {

// One line a picture: a digest of the composed RGBA pixels and the delay the viewer gives it;
// nothing when the viewer is not installed.
std::optional<std::string> PillowPictures(const std::string& file);
std::optional<std::string> MagickPictures(const std::string& file);

} // namespace clitest

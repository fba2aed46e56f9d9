#pragma once
// Reading one GIF file for a command: the image as far as the reader got, whether it raised,
// and every warning it reported, in order.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gif/model/facade/image.h"

namespace gifimage::cli {

struct TLoadedFile {
    // The name as the user gave it.
    std::string File;
    // Never null. After a failure it holds the header and the frames read before the error.
    std::unique_ptr<TGIFImage> Image;
    bool Ok = false;
    // The message of the exception that stopped loading; empty when Ok.
    std::string Error;
    std::vector<std::string> Warnings;
};

// "-" stands for standard input. A file that cannot be opened is a failed load carrying the
// file layer's message.
TLoadedFile LoadGifFile(const std::string& file);
// The same for the bytes of file, read already.
TLoadedFile LoadGifBytes(const std::string& file, const std::vector<std::uint8_t>& bytes);

// What a command needs of the file beyond loading: a logical screen with pixels (to show it), or
// frames (to write it: a GIF file holds one frame at least).
enum TLoadNeeds : unsigned { needsLoad = 0, needsScreen = 1, needsFrames = 2 };

// LoadGifFile for a command: every warning and the error are reported on err as
// "gifimage COMMAND: FILE: ...", and so is a file that lacks what the command needs. Null when
// the file cannot be used.
std::unique_ptr<TGIFImage> LoadForCommand(std::ostream& err, const std::string& command,
                                          const std::string& file, unsigned needs);
// The same for a file loaded already.
std::unique_ptr<TGIFImage> UsableImage(std::ostream& err, const std::string& command,
                                       TLoadedFile loaded, unsigned needs);

} // namespace gifimage::cli

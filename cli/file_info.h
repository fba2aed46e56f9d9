#pragma once
// What `info` tells about one file, gathered once from the loaded image so that the readable
// summary and the JSON form say the same thing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/loaded_file.h"
#include "host/core/string_list.h"

namespace gifimage::cli {

struct TExtensionInfo {
    // Unknown: a label no class of the library reads; only the label is told.
    enum class TKind { GraphicControl, Comment, PlainText, Application, Unknown };

    std::uint8_t Label = 0;
    TKind Kind = TKind::Unknown;
    // Comment and plain text: the lines as the loaded image holds them (not copied: a comment
    // can be millions of lines), valid while the image lives.
    const host::TStringList* Lines = nullptr;
    // Application: the eight identifier and three authentication bytes.
    std::string Identity;
    // Application blocks that the library reads as looping extensions.
    std::optional<int> LoopCount;
    // Graphic control.
    int Disposal = 0;
    int Delay = 0;
    bool Transparent = false;
    bool UserInput = false;
    // Only when the transparent flag is set.
    std::optional<int> TransparentIndex;
};

struct TFrameInfo {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Interlaced = false;
    int LocalColors = 0;
    bool Empty = true;
    // CRC-32 of the frame's colour indices (zlib's, as zip and PNG compute it); none for a
    // frame without pixels.
    std::optional<std::uint32_t> PixelsCrc32;
    // From the frame's graphic control extension: none without one, and no transparent index
    // unless the frame has a transparent colour.
    std::optional<int> TransparentIndex;
    std::optional<int> Disposal;
    std::optional<int> Delay;
    // From the first looping extension of the frame.
    std::optional<int> LoopCount;
    std::vector<TExtensionInfo> Extensions;
};

struct TFileInfo {
    std::string File;
    bool Ok = false;
    std::optional<std::string> Error;
    std::vector<std::string> Warnings;
    int Width = 0;
    int Height = 0;
    int BackgroundIndex = 0;
    int Aspect = 0;
    int GlobalColors = 0;
    // "87a" or "89a"; none for an image that needs no version (one without frames).
    std::optional<std::string> Version;
    std::vector<TFrameInfo> Frames;
};

TFileInfo DescribeFile(const TLoadedFile& loaded);

} // namespace gifimage::cli

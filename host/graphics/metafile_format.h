#pragma once
// The metafile file format, all numbers little-endian:
//
//   "MFR1"                              4 bytes
//   width, height                       u32 each, 1 .. 65535
//   record count                        u32, at most 1 << 20
//   each record:
//     kind                              u8 (TMetafileRecord::TKind)
//     left, top, right, bottom          i32 each
//     pen, brush                        u32 colour values (red in the lowest byte)
//     text:   length u32 (at most 65535), then the bytes
//     bitmap: width u32, height u32, then width x height pixels of blue, green, red, 0

#include <vector>

#include "host/core/stream.h"
#include "host/graphics/metafile_record.h"

namespace host::gdi {

inline constexpr const char* kInvalidMetafile = "Metafile is not valid";

struct MetafileContent {
    int Width = 0;
    int Height = 0;
    std::vector<TMetafileRecord> Records;
};

// Raises EInvalidGraphic kInvalidMetafile for anything else.
MetafileContent ReadMetafile(TStream& stream);
void WriteMetafile(TStream& stream, const MetafileContent& content);

} // namespace host::gdi

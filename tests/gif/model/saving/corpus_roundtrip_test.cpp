// Every corpus file that reads without error is written with each encoder and read back, by
// our reader and by giflib, to the same frames, indices, colour tables and extensions.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "gif/base/gif_exception.h"
#include "gif/model/color_map.h"
#include "gif/model/extension.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "tests/support/code_stream.h"
#include "tests/support/corpus.h"
#include "tests/support/giflib_oracle.h"

namespace gifimage {
namespace {

using testsupport::Bytes;

Bytes SavedBytes(TGIFItem& item) {
    host::TMemoryStream stream;
    item.SaveToStream(stream);
    return stream.Bytes();
}

std::vector<std::uint8_t> Triples(const TGIFColorMap& map) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(map.Entries());
    return {bytes, bytes + map.EntryCount() * 3};
}

// The table as a file holds it: padded with black to a power of two.
std::vector<std::uint8_t> PaddedTriples(const TGIFColorMap& map) {
    auto triples = Triples(map);
    if (map.EntryCount() > 0)
        triples.resize(std::size_t{3} << map.BitsNeeded(), 0);
    return triples;
}

Bytes ExtensionBytes(TGIFSubImage& frame) {
    Bytes all;
    for (int i = 0; i < frame.Extensions().ItemCount(); ++i) {
        const Bytes one = SavedBytes(*frame.Extensions().ItemAt(i));
        all.insert(all.end(), one.begin(), one.end());
    }
    return all;
}

bool Loads(TGIFImage& image, const Bytes& bytes) {
    host::TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    try {
        image.LoadFromStream(stream);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void ExpectSameModel(TGIFImage& original, TGIFImage& copy) {
    EXPECT_EQ(copy.Width(), original.Width());
    EXPECT_EQ(copy.Height(), original.Height());
    EXPECT_EQ(copy.FileHeader().ScreenDescriptor().BackgroundIndex,
              original.FileHeader().ScreenDescriptor().BackgroundIndex);
    EXPECT_EQ(Triples(copy.GlobalColorMap()), PaddedTriples(original.GlobalColorMap()));
    ASSERT_EQ(copy.Frames().ItemCount(), original.Frames().ItemCount());
    for (int i = 0; i < original.Frames().ItemCount(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        TGIFSubImage& a = *original.Frames().FrameAt(i);
        TGIFSubImage& b = *copy.Frames().FrameAt(i);
        EXPECT_EQ(b.IsEmpty(), a.IsEmpty());
        EXPECT_EQ(ExtensionBytes(b), ExtensionBytes(a));
        if (a.IsEmpty())
            continue;
        EXPECT_EQ(b.FrameBounds(), a.FrameBounds());
        EXPECT_EQ(b.IsInterlaced(), a.IsInterlaced());
        EXPECT_EQ(Triples(b.LocalColorMap()), PaddedTriples(a.LocalColorMap()));
        ASSERT_EQ(b.PixelBytes(), a.PixelBytes());
        EXPECT_TRUE(std::equal(a.Pixels(), a.Pixels() + a.PixelBytes(), b.Pixels()));
    }
}

// giflib gives the extensions before an image to that image, and those after the last image
// to the file.
void ExpectGiflibSees(TGIFImage& original, const Bytes& file) {
    const testsupport::OracleImage decoded = testsupport::DecodeWithGiflib(file);
    ASSERT_TRUE(decoded.Complete);
    EXPECT_EQ(decoded.Width, original.Width());
    EXPECT_EQ(decoded.Height, original.Height());
    EXPECT_EQ(decoded.GlobalColors, PaddedTriples(original.GlobalColorMap()));
    std::size_t image = 0;
    Bytes extensions;
    for (int i = 0; i < original.Frames().ItemCount(); ++i) {
        TGIFSubImage& frame = *original.Frames().FrameAt(i);
        const Bytes own = ExtensionBytes(frame);
        extensions.insert(extensions.end(), own.begin(), own.end());
        if (frame.IsEmpty())
            continue;
        SCOPED_TRACE("image " + std::to_string(image));
        ASSERT_LT(image, decoded.Frames.size());
        const testsupport::OracleFrame& seen = decoded.Frames[image++];
        EXPECT_EQ(seen.Left, frame.FrameLeft());
        EXPECT_EQ(seen.Top, frame.FrameTop());
        EXPECT_EQ(seen.Width, frame.FrameWidth());
        EXPECT_EQ(seen.Height, frame.FrameHeight());
        EXPECT_EQ(seen.Interlaced, frame.IsInterlaced());
        EXPECT_EQ(seen.LocalColors, PaddedTriples(frame.LocalColorMap()));
        EXPECT_TRUE(std::equal(seen.Pixels.begin(), seen.Pixels.end(), frame.Pixels()));
        EXPECT_EQ(seen.Extensions, extensions);
        extensions.clear();
    }
    EXPECT_EQ(image, decoded.Frames.size());
    EXPECT_EQ(decoded.TrailingExtensions, extensions);
}

TEST(CorpusRoundTrip, EveryReadableFileIsWrittenBackWithBothEncoders) {
    int written = 0;
    bool sawInterlaced = false;
    for (const std::string& path : testsupport::CorpusGifFiles()) {
        SCOPED_TRACE(std::filesystem::path(path).filename().string());
        const Bytes bytes = testsupport::ReadFileBytes(path);
        TGIFImage original;
        if (!Loads(original, bytes) || original.Empty())
            continue;
        for (TGIFEncoding encoding : {encLZW, encRunLength}) {
            SCOPED_TRACE(encoding == encLZW ? "LZW" : "run-length");
            original.SetEncoding(encoding);
            host::TMemoryStream stream;
            // Also files with indices beyond their colour tables: the writer keeps them.
            ASSERT_NO_THROW(original.SaveToStream(stream));
            const Bytes& file = stream.Bytes();
            TGIFImage copy;
            ASSERT_TRUE(Loads(copy, file));
            ExpectSameModel(original, copy);
            ExpectGiflibSees(original, file);
            ++written;
        }
        for (int i = 0; i < original.Frames().ItemCount(); ++i)
            sawInterlaced = sawInterlaced || original.Frames().FrameAt(i)->IsInterlaced();
    }
    EXPECT_GE(written, 2 * 20);
    EXPECT_TRUE(sawInterlaced);
}

} // namespace
} // namespace gifimage

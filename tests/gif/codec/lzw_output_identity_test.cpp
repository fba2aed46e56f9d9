// The LZW encoder's output, pinned byte for byte: every frame of the corpus and of the day
// pictures is encoded and the bytes are compared with checksums taken from the encoder as it
// was before its dictionary changed. How the encoder finds its strings is free; the strings it
// finds, and so the file, are not.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "gif/codec/lzw_encoder.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/stream.h"
#include "tests/support/corpus.h"

namespace gifimage {
namespace {

// FNV-1a over the encoded image data of every frame, in frame order.
const std::map<std::string, std::uint64_t> kExpected = {
    {"Bild1.gif", 0x78cda0761a35cb4ull},
    {"Bild10.gif", 0xf76db555ce93a149ull},
    {"Bild11.gif", 0xcc79fd3df27e5f43ull},
    {"Bild12.gif", 0x53621b6b0cc51109ull},
    {"Bild13.gif", 0x2c4afb27f9b6a69cull},
    {"Bild14.gif", 0x194cc5e4f7b47f20ull},
    {"Bild15.gif", 0xb3ac44956da20f80ull},
    {"Bild16.gif", 0x11d7d6b72f797d2full},
    {"Bild17.gif", 0x8bcdeacb1e9d9080ull},
    {"Bild18.gif", 0x11fb676bbb83fa80ull},
    {"Bild19.gif", 0x76d03b0076b99bf6ull},
    {"Bild2.gif", 0xc0a40db6e99aea85ull},
    {"Bild20.gif", 0x42a8da6229618f3dull},
    {"Bild21.gif", 0x6e69b1ae1cc6b0cdull},
    {"Bild22.gif", 0x54245474cda82eccull},
    {"Bild23.gif", 0x1de1a79d7e7db6d3ull},
    {"Bild24.gif", 0x41ef6db7e2cbf6ffull},
    {"Bild25.gif", 0xd15ef01e414a9fa6ull},
    {"Bild26.gif", 0x619625aab8f8e90cull},
    {"Bild27.gif", 0x145c66e8d4a92842ull},
    {"Bild28.gif", 0xd3e0e8e6539fe0ceull},
    {"Bild29.gif", 0x6b8c04211754d23ull},
    {"Bild3.gif", 0xed89e1bb1cc010c7ull},
    {"Bild30.gif", 0x80040b48d13d3507ull},
    {"Bild31.gif", 0x109d804d2afeb0f4ull},
    {"Bild32.gif", 0xa51b31af303c9a16ull},
    {"Bild4.gif", 0xf923fbef16a946feull},
    {"Bild5.gif", 0xd39dd79c9f61486dull},
    {"Bild6.gif", 0x196a106b15bd54c0ull},
    {"Bild7.gif", 0xf0d707149dcfb005ull},
    {"Bild8.gif", 0xe0654ca952da286bull},
    {"Bild9.gif", 0x9cc80d9899be0e2eull},
    {"animated-red-blue.gif", 0x63cebc922494f660ull},
    {"background-color.gif", 0xd59394520f006bfeull},
    {"bricks-dither.gif", 0x94318824ee2d40c8ull},
    {"bricks-gray.gif", 0x2884cbe8a1c304f6ull},
    {"bricks-nodither.gif", 0x80749eff0e6884c4ull},
    {"empty-palette.gif", 0x6db9eadf673de4bfull},
    {"frame-out-of-bounds.gif", 0x5a519fda57fb67cfull},
    {"gifplayer-muybridge.gif", 0x10b7fda283941b09ull},
    {"harvesters.gif", 0x1a6be162c1dc6cf0ull},
    {"hat.gif", 0xff79cfa7b61b4e0aull},
    {"hibiscus.primitive.gif", 0xbaec2bb891767e1bull},
    {"hibiscus.regular.gif", 0xa5a913a5e357d662ull},
    {"hippopotamus.interlaced.gif", 0xe4f31c9fc335e136ull},
    {"hippopotamus.interlaced.truncated.gif", 0x3a921d50cb9d970aull},
    {"hippopotamus.masked-with-muybridge.gif", 0x24076b8170a0c1fbull},
    {"hippopotamus.regular.gif", 0x24c6af1d6e08b0e4ull},
    {"metadata-empty.gif", 0x8b10b44019d2f97aull},
    {"metadata-full.gif", 0x8b10b44019d2f97aull},
    {"multiple-graphic-controls.gif", 0x45c4dc3ff2930422ull},
    {"multiple-loop-counts.gif", 0x6e84c39c79147d81ull},
    {"muybridge.gif", 0x2361179fccb55085ull},
    {"no-frames.gif", 0xcbf29ce484222325ull},
    {"pixel-data-none.gif", 0xc74bbc3c451e9b92ull},
    {"pixel-data-not-enough.gif", 0xc74bbc3c451e9b92ull},
    {"pixel-data-too-much-bad-lzw.gif", 0xc74bbc3c451e9b92ull},
    {"pixel-data-too-much-good-lzw.gif", 0xc74bbc3c451e9b92ull},
    {"pjw-thumbnail.gif", 0x222c8195ff0e0b4bull},
    {"small-frame-interlaced.gif", 0x45c4dc3ff2930422ull},
    {"transparent-index.gif", 0xbf742e48bbdff294ull},
    {"zero-width-frame.gif", 0xc74bbc3c451e9b92ull},
};

std::uint64_t Fnv1a(std::uint64_t hash, const std::vector<std::uint8_t>& bytes) {
    for (std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 0x100000001B3ull;
    return hash;
}

// The smallest code size that holds every index of the frame, so that the small code sizes
// and their width changes are covered too.
int BitsFor(const TGIFSubImage& frame) {
    const int largest = *std::max_element(frame.Pixels(), frame.Pixels() + frame.PixelBytes());
    int bits = 1;
    while ((1 << bits) <= largest)
        ++bits;
    return bits;
}

std::uint64_t EncodedChecksum(const std::string& path) {
    const std::vector<std::uint8_t> bytes = testsupport::ReadFileBytes(path);
    host::TMemoryStream in;
    in.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    in.SetPosition(0);
    TGIFImage image;
    try {
        image.LoadFromStream(in);
    } catch (const std::exception&) {
        // What a damaged file leaves is not what this test is about.
        return 0;
    }
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFSubImage& frame = *image.Frames().FrameAt(i);
        if (frame.IsEmpty())
            continue;
        const int bits = BitsFor(frame);
        host::TMemoryStream out;
        TLZWEncoder().Encode(out, bits, 1 << bits, frame.Pixels(), frame.IsInterlaced(),
                             frame.FrameHeight(), frame.FrameWidth());
        hash = Fnv1a(hash, out.Bytes());
    }
    return hash;
}

TEST(LZWOutputIdentity, CorpusAndDayPicturesEncodeToThePinnedBytes) {
    std::vector<std::string> files = testsupport::CorpusGifFiles();
    for (const auto& entry : std::filesystem::directory_iterator(GIFIMAGE_PICTURES_DIR))
        if (entry.path().extension() == ".gif")
            files.push_back(entry.path().string());
    int compared = 0;
    for (const std::string& path : files) {
        const std::string name = std::filesystem::path(path).filename().string();
        const std::uint64_t actual = EncodedChecksum(path);
        if (actual == 0)
            continue;
        const auto expected = kExpected.find(name);
        if (expected == kExpected.end()) {
            ADD_FAILURE() << "no checksum pinned; the current one is: {\"" << name << "\", 0x"
                          << std::hex << actual << "ull},";
            continue;
        }
        // A day picture drawn anew needs its line anew; the encoder itself must not change it.
        EXPECT_EQ(actual, expected->second)
            << name << ": if the picture itself changed, its line is now {\"" << name << "\", 0x"
            << std::hex << actual << "ull},";
        ++compared;
    }
    EXPECT_GE(compared, 50);
}

} // namespace
} // namespace gifimage

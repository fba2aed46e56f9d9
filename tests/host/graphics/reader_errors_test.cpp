// Every reader of pictures (BMP, icon, metafile and the GIF reader) on damaged files: cut short
// anywhere, or with any header byte set to a value out of range, a file either loads or raises
// one of the library's own exceptions; nothing else escapes, and nothing allocates for sizes
// that the data does not hold.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gif/model/facade/image.h"
#include "host/core/exceptions.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/bmp_format.h"
#include "host/graphics/icon.h"
#include "host/graphics/metafile.h"
#include "host/graphics/metafile_format.h"
#include "tests/support/blank_rle_files.h"
#include "tests/support/gif_builder.h"
#include "tests/support/icon_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Loads the bytes into a new object of class Item.
template <typename Item> void LoadInto(const Bytes& bytes) {
    host::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    Item item;
    item.LoadFromStream(stream);
}

// What the call raised when it raised one of the library's exceptions, "" when it loaded; any
// other exception is a failure of the test.
std::string Outcome(const std::function<void(const Bytes&)>& load, const Bytes& bytes) {
    try {
        load(bytes);
    } catch (const host::Exception& e) {
        return e.what();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "raised " << typeid(e).name() << ": " << e.what();
    }
    return "";
}

Bytes Bmp8Bits() {
    host::gdi::Surface picture(5, 3, 8, {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.SetValue(x, y, static_cast<std::uint32_t>((x + y) % 3));
    host::TMemoryStream stream;
    host::gdi::WriteBmp(stream, picture);
    return stream.Bytes();
}

// 4 x 2 pixels at 8 bits, run-length encoded: two runs a row, end of line, end of picture.
// The image size is 0, as writers may leave it: the data runs to the end of the file.
Bytes BmpRle8() {
    Bytes file = {'B', 'M', 74, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0};  // 74 bytes, pixels at 62
    file.insert(file.end(), {40, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0}); // 4 x 2
    file.insert(file.end(), {1, 0, 8, 0, 1, 0, 0, 0, 0, 0, 0, 0});  // 8 bits, RLE8, size 0
    file.insert(file.end(), {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0}); // 2 colours
    file.insert(file.end(), {0, 0, 0, 0, 255, 255, 255, 0});                   // black, white
    file.insert(file.end(), {2, 0, 2, 1, 0, 0, 4, 1, 0, 0, 0, 1});
    return file;
}

Bytes IconOf24Bits() {
    testsupport::IconPicture picture{3, 2, 24, {}};
    for (int i = 0; i < 6; ++i)
        picture.Pixels.push_back({static_cast<std::uint8_t>(40 * i), 0, 255, 0, i == 0});
    return testsupport::IconFile({picture});
}

Bytes MetafileWithEveryRecord() {
    host::gdi::MetafileContent content;
    content.Width = 8;
    content.Height = 6;
    host::TMetafileRecord text;
    text.Kind = host::TMetafileRecord::mrText;
    text.Pen = host::clBlack;
    text.Text = "Ho";
    host::TMetafileRecord bitmap;
    bitmap.Kind = host::TMetafileRecord::mrBitmap;
    bitmap.Rect = {0, 0, 4, 4};
    bitmap.Bitmap = std::make_shared<host::gdi::Surface>(2, 2, 32);
    host::TMetafileRecord fill;
    fill.Rect = {1, 1, 3, 3};
    fill.Brush = host::clBlack;
    content.Records = {fill, text, bitmap};
    host::TMemoryStream stream;
    host::gdi::WriteMetafile(stream, content);
    return stream.Bytes();
}

Bytes SmallGif() {
    Bytes gif = testsupport::Header(3, 2, 4);
    const Bytes control = testsupport::GraphicControl(0x05, 10, 3);
    const Bytes image = testsupport::Image(0, 0, 3, 2, {0, 1, 2, 3, 2, 1});
    gif.insert(gif.end(), control.begin(), control.end());
    gif.insert(gif.end(), image.begin(), image.end());
    gif.push_back(0x3B);
    return gif;
}

struct ReaderCase {
    const char* Name;
    Bytes File;
    std::function<void(const Bytes&)> Load;
};

TEST(ReaderErrors, DamagedHeadersRaiseOnlyTheLibrarysExceptions) {
    const ReaderCase cases[] = {
        {"bmp", Bmp8Bits(), LoadInto<host::TBitmap>},
        {"bmp rle", BmpRle8(), LoadInto<host::TBitmap>},
        {"icon", IconOf24Bits(), LoadInto<host::TIcon>},
        {"metafile", MetafileWithEveryRecord(), LoadInto<host::TMetafile>},
        {"gif", SmallGif(), LoadInto<gifimage::TGIFImage>},
    };
    constexpr std::size_t kHeaderBytes = 80;
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(Outcome(c.Load, c.File), "");
        for (std::size_t length = 0; length < c.File.size(); ++length) {
            SCOPED_TRACE("cut to " + std::to_string(length));
            Outcome(c.Load, Bytes(c.File.begin(), c.File.begin() + length));
        }
        for (std::size_t at = 0; at < std::min(c.File.size(), kHeaderBytes); ++at)
            for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF}) {
                SCOPED_TRACE("byte " + std::to_string(at) + " set to " + std::to_string(value));
                Bytes damaged = c.File;
                damaged[at] = value;
                Outcome(c.Load, damaged);
            }
    }
}

// The texts tell what is wrong with the file.
TEST(ReaderErrors, BitmapMessagesSayWhatIsWrong) {
    // 8 bits, run-length encoded, image size 0, its pixels said to start 4 MB into a file of
    // 62 bytes (a fuzzer's find).
    const Bytes pastTheEnd = {0x42, 0x4d, 0xb2, 0x05, 0x28, 0x00, 0x00, 0x00, 0x12, 0x00, 0x00,
                              0x00, 0x3e, 0x00, 0x28, 0x00, 0x00, 0x00, 0x13, 0x00, 0x00, 0x00,
                              0x13, 0x00, 0x00, 0x00, 0x01, 0x00, 0x08, 0x00, 0x01, 0x00, 0x00,
                              0x00, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x04, 0x00, 0x10, 0x00,
                              0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0xcc, 0xcc, 0x80, 0x00,
                              0x00, 0xad, 0x30, 0x00, 0x52, 0xc6, 0x00};
    Bytes uncompressed = Bmp8Bits(); // 20000 x 20000 rows promised, 15 pixels there
    uncompressed[18] = uncompressed[22] = 0x20, uncompressed[19] = uncompressed[23] = 0x4E;
    Bytes twoBits = Bmp8Bits();
    twoBits[28] = 2;
    const struct {
        const char* What;
        Bytes File;
        std::string Expected;
    } cases[] = {
        {"pixels past the end", pastTheEnd,
         "Bitmap image is not valid: its pixels would start at byte 4063232, past the end of "
         "the file at byte 62"},
        {"a side beyond the limit", testsupport::BlankRleBmp(1, 100000),
         "Bitmap is too large: 1 x 100000 pixels, and a side may have at most 65535"},
        {"more bytes than a bitmap may hold", testsupport::BlankRleBmp(60000, 60000),
         "Bitmap is too large: 60000 x 60000 pixels need 3434 MB, more than the 1024 MB a "
         "bitmap may hold"},
        {"rows missing", uncompressed,
         "Bitmap image is not valid: its rows need 400000000 bytes, and 24 follow"},
        {"no such depth", twoBits, "Unsupported bitmap format: 2 bits per pixel"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Outcome(LoadInto<host::TBitmap>, c.File), c.Expected) << c.What;
}

} // namespace

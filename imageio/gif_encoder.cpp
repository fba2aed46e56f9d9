#include "imageio/gif_encoder.h"

#include <bit>
#include <bitset>
#include <memory>
#include <stdexcept>

#include "gif/model/comment_extension.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/optimization_levels.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/surface.h"
#include "imageio/library_access.h"

namespace gifimage::imageio {

namespace {

// Alpha below half is transparent: a GIF pixel is either shown or not.
bool SeeThrough(std::uint32_t argb) {
    return (argb >> 24) < 0x80;
}

// The library's colour value (red in the low byte) of an 0xAARRGGBB word.
host::TColor ColorOf(std::uint32_t argb) {
    return static_cast<host::TColor>(((argb >> 16) & 0xFF) | (argb & 0xFF00) |
                                     ((argb & 0xFF) << 16));
}

void CheckSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF)
        throw std::invalid_argument("a GIF picture is 1 to 65535 pixels wide and high, not " +
                                    std::to_string(width) + " x " + std::to_string(height));
}

// A 24-bit colour that no opaque pixel of the picture has, to stand for the see-through ones.
std::uint32_t UnusedRgb(const TArgbPicture& picture) {
    auto used = std::make_unique<std::bitset<1 << 24>>();
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const std::uint32_t argb = picture.Pixels[y * picture.Stride + x];
            if (!SeeThrough(argb))
                used->set(argb & 0xFFFFFF);
        }
    // A picture of 65535 x 65535 pixels can hold every colour; then the last one gives way.
    std::uint32_t rgb = 0xFF00FF;
    for (std::uint32_t tried = 0; tried < 0xFFFFFF && used->test(rgb); ++tried)
        rgb = (rgb + 1) & 0xFFFFFF;
    return rgb;
}

// The picture in the device format, see-through pixels in a key colour the bitmap calls
// transparent, which the import turns into the frame's transparent index.
std::unique_ptr<host::TBitmap> KeyedBitmap(const TArgbPicture& picture) {
    bool anyClear = false;
    for (int y = 0; y < picture.Height && !anyClear; ++y)
        for (int x = 0; x < picture.Width && !anyClear; ++x)
            anyClear = SeeThrough(picture.Pixels[y * picture.Stride + x]);
    const std::uint32_t key = anyClear ? UnusedRgb(picture) : 0;
    auto bitmap = std::make_unique<host::TBitmap>();
    bitmap->SetPixelFormat(host::pfDevice);
    bitmap->SetSize(picture.Width, picture.Height);
    for (int y = 0; y < picture.Height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bitmap->ScanLine(y));
        const std::uint32_t* from = picture.Pixels + y * picture.Stride;
        for (int x = 0; x < picture.Width; ++x)
            row[x] = SeeThrough(from[x]) ? key : from[x] & 0xFFFFFF;
    }
    if (anyClear) {
        bitmap->SetTransparentColor(ColorOf(key));
        bitmap->SetTransparent(true);
    }
    return bitmap;
}

// The table's colours as the frame's own table; every see-through entry becomes the first
// of them, which is the frame's transparent index. Answers the index each entry maps to.
std::vector<std::uint8_t> TakeTable(TGIFFrame& frame, const std::vector<std::uint32_t>& table) {
    if (table.empty() || table.size() > 256)
        throw std::invalid_argument("an indexed picture has 1 to 256 colours, not " +
                                    std::to_string(table.size()));
    std::vector<std::uint8_t> mapped(table.size());
    int clear = -1;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (SeeThrough(table[i]) && clear >= 0) {
            mapped[i] = static_cast<std::uint8_t>(clear);
            continue;
        }
        const int index = frame.LocalColorMap().AppendColor(ColorOf(table[i]));
        mapped[i] = static_cast<std::uint8_t>(index);
        if (SeeThrough(table[i]))
            clear = index;
    }
    if (clear >= 0)
        frame.SetTransparentIndex(clear);
    return mapped;
}

} // namespace

struct TGifEncoder::TState {
    TEncodeOptions Options;
    TGIFImage Image;
    std::vector<int> Delays;
};

TGifEncoder::TGifEncoder(TEncodeOptions options) : State_(std::make_unique<TState>()) {
    const TLibraryAccess access;
    if (options.Colors < 2 || options.Colors > 256)
        throw std::invalid_argument("a GIF palette has 2 to 256 colours, not " +
                                    std::to_string(options.Colors));
    State_->Options = std::move(options);
    TGIFImage& image = State_->Image;
    image.SetReductionMethod(reduceRefined);
    image.SetReductionBitCount(std::bit_width(static_cast<unsigned>(State_->Options.Colors - 1)));
    image.SetDitherMethod(State_->Options.Dither);
}

TGifEncoder::~TGifEncoder() {
    const TLibraryAccess access;
    State_.reset();
}

void TGifEncoder::Add(const TArgbPicture& picture, int delay) {
    CheckSize(picture.Width, picture.Height);
    const TLibraryAccess access;
    const std::unique_ptr<host::TBitmap> bitmap = KeyedBitmap(picture);
    State_->Image.AddFrame(bitmap.get());
    State_->Delays.push_back(delay);
}

void TGifEncoder::Add(const TIndexedPicture& picture, int delay) {
    CheckSize(picture.Width, picture.Height);
    const TLibraryAccess access;
    TGIFImage& image = State_->Image;
    std::unique_ptr<TGIFFrame> frame = image.NewFrame();
    frame->SetFrameBounds(0, 0, picture.Width, picture.Height);
    const std::vector<std::uint8_t> mapped = TakeTable(*frame, picture.Table);
    frame->AllocatePixels(false);
    frame->EditPixels([&](std::uint8_t* to) {
        for (int y = 0; y < picture.Height; ++y)
            for (int x = 0; x < picture.Width; ++x) {
                const std::uint8_t index = picture.Indices[y * picture.Stride + x];
                if (index >= mapped.size())
                    throw std::invalid_argument("pixel index " + std::to_string(index) +
                                                " is outside the picture's table of " +
                                                std::to_string(mapped.size()) + " colours");
                *to++ = mapped[index];
            }
    });
    image.AppendFrame(std::move(frame));
    State_->Delays.push_back(delay);
}

int TGifEncoder::Count() const {
    return static_cast<int>(State_->Delays.size());
}

std::vector<std::uint8_t> TGifEncoder::Finish() {
    const TLibraryAccess access;
    TGIFImage& image = State_->Image;
    const TEncodeOptions& options = State_->Options;
    if (State_->Delays.empty())
        throw std::invalid_argument("a GIF file needs at least one picture");
    if (!options.Comment.empty()) {
        TGIFSubImage& first = *image.Frames().FrameAt(0);
        auto comment = std::make_unique<TGIFCommentExtension>(&first);
        comment->Lines().SetText(options.Comment);
        first.Extensions().Append(std::move(comment));
    }
    if (State_->Delays.size() > 1) {
        for (int i = 0; i < Count(); ++i) {
            TGIFSubImage& frame = *image.Frames().FrameAt(i);
            frame.SetDelay(State_->Delays[static_cast<std::size_t>(i)]);
            frame.SetDisposal(DisposalRestoreBackground);
        }
        // A stored count of 0 repeats for ever; without a looping extension the animation
        // plays once.
        image.SetLoopCount(options.Repetitions < 0    ? 0
                           : options.Repetitions == 0 ? -1
                                                      : options.Repetitions);
        if (options.OptimizeLevel > 0)
            OptimizeAtLevel(image, options.OptimizeLevel);
    }
    return EncodedBytes(image);
}

} // namespace gifimage::imageio

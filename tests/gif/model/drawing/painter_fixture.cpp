#include "tests/gif/model/drawing/painter_fixture.h"

#include "host/core/stream.h"
#include "host/threads/clock.h"
#include "host/threads/main_thread.h"
#include "host/threads/message_loop.h"
#include "host/threads/synchronize.h"
#include "host/threads/wait_state.h"

namespace paintertest {

void PainterTest::SetUp() {
    host::SetMainThread();
    host::SetClock(&Clock);
}

void PainterTest::TearDown() {
    // Abandoned painters end on their own; the clock may only go once they have.
    host::win::WaitOnMainThread([] { return host::RunningThreadCount() == 0; }, host::win::INFINITE,
                                false);
    host::SetClock(nullptr);
    host::win::SetProcessMessagesHook({});
    host::win::TakeQuitRequest();
}

void RunMainThreadFor(std::uint32_t ms) {
    host::win::WaitOnMainThread([] { return false; }, ms);
}

Bytes EndlessAnimation() {
    return Animation(2, 1,
                     {Loop(0), Frame(0, 0, 2, 1, {1, 1}, 100), Frame(0, 0, 1, 1, {2}, 100),
                      Frame(1, 0, 1, 1, {3}, 100)});
}

std::unique_ptr<gifimage::TGIFImage> LoadImage(const Bytes& bytes,
                                               gifimage::TGIFPaintOptions options) {
    host::TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    auto image = std::make_unique<gifimage::TGIFImage>();
    image->LoadFromStream(stream);
    image->SetPaintOptions(options);
    return image;
}

TDestination::TDestination(int width, int height, host::TColor fill) {
    Bitmap_.Canvas().Brush().SetColor(fill);
    Bitmap_.SetSize(width, height);
    Bitmap_.Canvas().FillRect(Rect());
}

std::string TDestination::Picture() {
    std::string picture;
    for (int y = 0; y < Bitmap_.Height(); ++y) {
        if (y > 0)
            picture += '|';
        for (int x = 0; x < Bitmap_.Width(); ++x) {
            const host::TColor color = Bitmap_.Canvas().Pixel(x, y);
            if (color == kRed)
                picture += 'r';
            else if (color == host::clWhite)
                picture += 'w';
            else if (color >= 0 && color <= 3 * 0x010101 && color % 0x010101 == 0)
                picture += static_cast<char>('0' + color / 0x010101);
            else
                picture += '?';
        }
    }
    return picture;
}

void TPainterLog::Attach(gifimage::TGIFImage& image) {
    using gifimage::TGIFPainter;
    const auto painter = [](host::TObject* sender) -> TGIFPainter& {
        return *dynamic_cast<TGIFPainter*>(sender);
    };
    image.OnAnimationStart = [this](host::TObject*) { Entries.push_back("start"); };
    image.OnAnimationRepeat = [this](host::TObject*) { Entries.push_back("repeat"); };
    image.OnAnimationEnd = [this](host::TObject*) { Entries.push_back("finish"); };
    image.OnFrameBegin = [this, painter](host::TObject* sender) {
        Entries.push_back("begin " + std::to_string(painter(sender).ActiveFrame()));
        FrameTimes.push_back(host::win::timeGetTime());
    };
    image.OnFrameEnd = [this, painter](host::TObject* sender) {
        Entries.push_back("end " + std::to_string(painter(sender).ActiveFrame()));
        if (AtFrameEnd)
            AtFrameEnd(painter(sender));
    };
}

std::string TPainterLog::Text() const {
    std::string text;
    for (const std::string& entry : Entries)
        text += (text.empty() ? "" : ", ") + entry;
    return text;
}

} // namespace paintertest

// The desktop clipboard: this program copies with the library and a peer written with Qt alone
// pastes, and the other way round, on a private X server, in both forms (the whole GIF stream as
// image/gif, and the picture as an image).

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "desktop/qt_clipboard.h"
#include "desktop/surface_image.h"
#include "gif/model/clipboard/gif_clipboard.h"
#include "gif/model/facade/image.h"
#include "gif/platform/library_startup.h"
#include "host/clipboard/clipboard.h"
#include "host/clipboard/clipboard_formats.h"
#include "host/core/stream.h"
#include "tests/app/e2e/process.h"
#include "tests/app/e2e/xvfb_display.h"

namespace {

using namespace std::chrono_literals;

e2e::XvfbDisplay* TestDisplay = nullptr;

std::string Contents(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

std::string SavedStream(gifimage::TGIFImage& image) {
    host::TMemoryStream stream;
    image.SaveToStream(stream);
    return {reinterpret_cast<const char*>(stream.Memory()),
            static_cast<std::size_t>(stream.Size())};
}

QImage PictureOf(gifimage::TGIFImage& image) {
    return desktop::SurfaceImage(*image.ImageBitmap());
}

// Runs the peer while this program's event loop serves the clipboard; answers its exit status.
// With waitForOffer, returns as soon as the peer has said that it offers, leaving it running.
std::optional<int> RunPeer(std::unique_ptr<e2e::Process>& peer,
                           const std::vector<std::string>& arguments, bool waitForOffer) {
    const std::string said = TestDisplay->Folder() + "/peer-said";
    const int out = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    std::vector<std::string> command{CLIPBOARD_PEER};
    command.insert(command.end(), arguments.begin(), arguments.end());
    peer = std::make_unique<e2e::Process>(command, TestDisplay->Env(), -1, out);
    close(out);
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        if (waitForOffer && Contents(said) == "offered\n")
            return 0;
        if (const auto status = peer->Wait(0ms))
            return status;
        std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
}

class DesktopClipboard : public testing::Test {
protected:
    void SetUp() override { host::SetClipboardBackend(&Clipboard); }
    void TearDown() override {
        host::win::CloseClipboard(); // where a failed check left it open
        host::SetClipboardBackend(nullptr);
    }

    static std::unique_ptr<gifimage::TGIFImage> Loaded(const std::string& name) {
        auto image = std::make_unique<gifimage::TGIFImage>();
        image->LoadFromFile(std::string(PICTURES_DIR) + "/" + name);
        return image;
    }

    desktop::TQtClipboard Clipboard;
    std::unique_ptr<e2e::Process> Peer;
};

TEST_F(DesktopClipboard, WhatTheLibraryCopiesAnotherProgramPastesAsTheGifStreamAndAsAPicture) {
    const auto loaded = Loaded("Bild8.gif");
    gifimage::TGIFImage& image = *loaded;
    ASSERT_TRUE(host::win::OpenClipboard());
    host::win::EmptyClipboard();
    std::uint16_t format = 0;
    host::win::HANDLE data = 0;
    host::gdi::HPALETTE palette = 0;
    image.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(host::win::SetClipboardData(format, data), data);
    host::win::CloseClipboard();

    ASSERT_EQ(RunPeer(Peer, {"take", TestDisplay->Folder()}, false), std::optional<int>(0));
    EXPECT_EQ(Contents(TestDisplay->Folder() + "/taken.gif"), SavedStream(image));
    const QImage taken(QString::fromStdString(TestDisplay->Folder() + "/taken.png"));
    EXPECT_EQ(taken.convertToFormat(QImage::Format_RGB32), PictureOf(image));
}

TEST_F(DesktopClipboard, WhatAnotherProgramCopiesAsAGifStreamTheLibraryPastesWholly) {
    const auto original = Loaded("Bild24.gif");
    ASSERT_EQ(RunPeer(Peer, {"offer-gif", std::string(PICTURES_DIR) + "/Bild24.gif"}, true),
              std::optional<int>(0));
    ASSERT_TRUE(host::win::OpenClipboard());
    EXPECT_TRUE(host::win::IsClipboardFormatAvailable(gifimage::GIFClipboardFormat()));
    gifimage::TGIFImage pasted;
    pasted.LoadFromClipboardFormat(gifimage::GIFClipboardFormat(), 0, 0);
    host::win::CloseClipboard();
    EXPECT_EQ(pasted.Frames().ItemCount(), original->Frames().ItemCount());
    EXPECT_EQ(SavedStream(pasted), SavedStream(*original));
}

TEST_F(DesktopClipboard, WhatAnotherProgramCopiesAsAPictureIsPastedInTheBitmapForm) {
    QImage picture(5, 3, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 200, 0), qRgb(10, 20, 240)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, colours[(x + y) % 3]);
    const std::string file = TestDisplay->Folder() + "/offered.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(file)));
    ASSERT_EQ(RunPeer(Peer, {"offer-image", file}, true), std::optional<int>(0));

    ASSERT_TRUE(host::win::OpenClipboard());
    EXPECT_FALSE(host::win::IsClipboardFormatAvailable(gifimage::GIFClipboardFormat()));
    EXPECT_TRUE(host::win::IsClipboardFormatAvailable(host::win::CF_BITMAP));
    // The bitmap form as the drawing layer's bitmap takes it (an image takes it from there once
    // the library imports bitmaps).
    host::TBitmap pasted;
    pasted.LoadFromClipboardFormat(host::win::CF_BITMAP, 0, 0);
    host::win::CloseClipboard();
    pasted.SetPixelFormat(host::pfDevice);
    EXPECT_EQ(desktop::SurfaceImage(pasted), picture);
}

} // namespace

// One X server for the whole run: Qt connects to it once, as the program starts.
int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    e2e::XvfbDisplay display;
    TestDisplay = &display;
    for (const auto& [name, value] : display.Env())
        setenv(name.c_str(), value.c_str(), 1);
    QGuiApplication application(argc, argv);
    gifimage::TGIFImageLibrary library;
    return RUN_ALL_TESTS();
}

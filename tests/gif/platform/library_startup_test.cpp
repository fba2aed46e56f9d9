// Library start-up and shutdown: the picture container's registration and the display depth.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "gif/base/settings.h"
#include "gif/model/facade/image.h"
#include "gif/platform/library_startup.h"
#include "host/core/exceptions.h"
#include "host/graphics/picture.h"
#include "host/graphics/screen.h"
#include "tests/support/corpus.h"

namespace {

using namespace gifimage;

class LibraryStartup : public testing::Test {
protected:
    void TearDown() override {
        GIFImageShutdown();
        host::gdi::SetScreenDepthHook(nullptr);
        LowColorDisplay = AutoDitherOn = false;
        if (!file_.empty())
            std::filesystem::remove(file_);
    }
    // A corpus picture under a name of this test process, with the extension in capitals.
    std::string CopyOfCorpusPicture() {
        file_ = (std::filesystem::temp_directory_path() /
                 (std::to_string(::getpid()) + "_startup_test.GIF"))
                    .string();
        std::filesystem::copy_file(testsupport::CorpusDir() + "/wuffs-testdata/hat.gif", file_,
                                   std::filesystem::copy_options::overwrite_existing);
        return file_;
    }
    std::string file_;
};

TEST_F(LibraryStartup, TheDisplayDepthDecidesAutomaticDithering) {
    const std::pair<int, bool> cases[] = {
        {1, true}, {4, true}, {8, true}, {16, false}, {32, false}};
    for (const auto& [depth, low] : cases) {
        host::gdi::SetScreenDepthHook([depth = depth] { return depth; });
        GIFImageStartup();
        EXPECT_EQ(LowColorDisplay, low) << depth;
        EXPECT_EQ(AutoDitherOn, low) << depth;
        // With the default options an image dithers exactly on such a display.
        EXPECT_EQ(TGIFImage().DitheringActive(), low) << depth;
        GIFImageShutdown();
    }
}

TEST_F(LibraryStartup, PicturesLoadGifFilesWhateverTheCaseOfTheExtension) {
    const std::string file = CopyOfCorpusPicture();
    host::TPicture picture;
    EXPECT_THROW(picture.LoadFromFile(file), host::EInvalidGraphic);

    const TGIFImageLibrary library;
    picture.LoadFromFile(file);
    auto* image = dynamic_cast<TGIFImage*>(picture.Graphic());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 90);
    EXPECT_EQ(image->Frames().ItemCount(), 1);
    const auto formats = host::TPicture::FileFormats();
    EXPECT_TRUE(std::any_of(formats.begin(), formats.end(), [](const host::TFileFormat& f) {
        return f.Extension == "GIF" && f.Description == "GIF Image";
    }));
    // The picture keeps copies made through the image's class.
    host::TPicture copy;
    copy.Assign(&picture);
    ASSERT_NE(dynamic_cast<TGIFImage*>(copy.Graphic()), nullptr);
    EXPECT_NE(copy.Graphic(), picture.Graphic());

    GIFImageShutdown();
    EXPECT_THROW(host::TPicture().LoadFromFile(file), host::EInvalidGraphic);
}

} // namespace

#include <gtest/gtest.h>

#include <random>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "tests/gif/model/model_test_util.h"
#include "tests/support/corpus.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/raises.h"

namespace {

using namespace gifimage;
using namespace testsupport;

struct ProgressEvent {
    host::TObject* Sender;
    host::TProgressStage Stage;
    int Percent;
    bool RedrawNow;
};

// Loads bytes into an image, recording warnings and progress; returns the error text.
struct Loader {
    TGIFImage Image;
    modeltest::WarningLog Warnings;
    std::vector<ProgressEvent> Progress;
    host::TMemoryStream Stream;

    Loader() {
        Warnings.Attach(Image);
        Image.OnProgress = [this](host::TObject* sender, host::TProgressStage stage,
                                  std::uint8_t percent, bool redraw, const host::TRect&,
                                  const std::string& msg) {
            EXPECT_EQ(msg, messages::sProgressLoading);
            Progress.push_back({sender, stage, percent, redraw});
        };
    }
    std::string Load(const Bytes& bytes) {
        modeltest::Fill(Stream, bytes);
        return testsupport::RaisedText<host::Exception>([&] { Image.LoadFromStream(Stream); });
    }
};

// A 2 x 2 image of pixels 0 1 / 1 0.
Bytes SmallImage() {
    return Image(0, 0, 2, 2, {0, 1, 1, 0});
}

TEST(Loading, ThreeFramesWithProgress) {
    Loader loader;
    const Bytes control = GraphicControl(0x04, 10, 0);
    const Bytes file = Concat({Header(2, 2),
                               control,
                               SmallImage(),
                               control,
                               SmallImage(),
                               control,
                               SmallImage(),
                               {0x3B}});
    ASSERT_EQ(loader.Load(file), "");
    EXPECT_EQ(loader.Image.Frames().ItemCount(), 3);
    EXPECT_EQ(loader.Stream.Position(), static_cast<std::int64_t>(file.size()));
    ASSERT_EQ(loader.Progress.size(), 5u);
    EXPECT_EQ(loader.Progress[0].Stage, host::TProgressStage::psStarting);
    EXPECT_EQ(loader.Progress[0].Sender, &loader.Image);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(loader.Progress[i].Stage, host::TProgressStage::psRunning);
        EXPECT_EQ(loader.Progress[i].Sender, &loader.Image.Frames());
        EXPECT_GT(loader.Progress[i].Percent, loader.Progress[i - 1].Percent);
    }
    EXPECT_EQ(loader.Progress[4].Stage, host::TProgressStage::psEnding);
    EXPECT_EQ(loader.Progress[4].Percent, 100);
    EXPECT_TRUE(loader.Progress[4].RedrawNow);
    EXPECT_EQ(loader.Image.Frames().FrameAt(2)->PixelAt(1, 0), 1);
}

// Before the trailer, or where the stream ends without one.
TEST(Loading, ClosingExtensionsFormAnEmptyLastFrame) {
    const Bytes comment = {0x21, 0xFE, 2, 'h', 'i', 0};
    for (const Bytes& end : {Bytes{0x3B}, Bytes{}}) {
        Loader loader;
        ASSERT_EQ(loader.Load(Concat({Header(2, 2), SmallImage(), comment, end})), "");
        ASSERT_EQ(loader.Image.Frames().ItemCount(), 2) << end.size();
        EXPECT_TRUE(loader.Image.Frames().FrameAt(1)->IsEmpty());
        EXPECT_EQ(loader.Image.Frames().FrameAt(1)->Extensions().ItemCount(), 1);
        EXPECT_TRUE(loader.Warnings.Messages.empty()) << end.size();
    }
}

TEST(Loading, ZeroBytesBetweenBlocksAndAMissingTrailerAreFine) {
    Loader loader;
    ASSERT_EQ(loader.Load(Concat({Header(2, 2), {0, 0}, SmallImage(), {0}, SmallImage()})), "");
    EXPECT_EQ(loader.Image.Frames().ItemCount(), 2);
    EXPECT_TRUE(loader.Warnings.Messages.empty());
}

TEST(Loading, AnUnknownBlockStopsTheFramesWithTwoWarnings) {
    Loader loader;
    ASSERT_EQ(loader.Load(Concat({Header(2, 2), SmallImage(), {0x99}, SmallImage()})), "");
    EXPECT_EQ(loader.Image.Frames().ItemCount(), 1);
    EXPECT_EQ(loader.Warnings.Messages,
              (std::vector<std::string>{messages::sUnknownBlockType, messages::sBadTrailer}));
}

TEST(Loading, AFailedReadKeepsEarlierFramesAndRewindsTheStream) {
    Loader loader;
    Bytes file = Concat({Header(2, 2), SmallImage(), {0x2C, 0, 0, 0, 0}});
    loader.Stream.Write("junk", 4); // loading starts after these bytes
    loader.Stream.Write(file.data(), static_cast<std::int64_t>(file.size()));
    loader.Stream.SetPosition(4);
    EXPECT_THROW(loader.Image.LoadFromStream(loader.Stream), GIFException);
    EXPECT_EQ(loader.Stream.Position(), 4);
    EXPECT_EQ(loader.Image.Frames().ItemCount(), 1);
    EXPECT_EQ(loader.Image.Width(), 2);
    EXPECT_EQ(loader.Progress.back().Stage, host::TProgressStage::psEnding);
    EXPECT_EQ(loader.Progress.back().Percent, 0);
}

TEST(Loading, ABadSignatureLeavesTheImageEmpty) {
    Loader loader;
    ASSERT_EQ(loader.Load(Concat({Header(2, 2), SmallImage()})), "");
    EXPECT_EQ(loader.Load({'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
              messages::sBadSignature);
    EXPECT_TRUE(loader.Image.Empty());
    EXPECT_EQ(loader.Stream.Position(), 0);
}

TEST(Loading, LeftoverCodedDataIsSkippedSoLaterFramesAreRead) {
    // The first frame's data holds eight pixels for a 2 x 2 frame.
    Loader loader;
    const Bytes file = Concat({Header(2, 2),
                               {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0},
                               LzwData({0, 1, 1, 0, 1, 1, 1, 1}, 2),
                               SmallImage(),
                               {0x3B}});
    ASSERT_EQ(loader.Load(file), "");
    EXPECT_EQ(loader.Image.Frames().ItemCount(), 2);
    EXPECT_TRUE(loader.Warnings.Messages.empty());
}

TEST(Loading, AnUnknownExtensionBetweenFramesKeepsEveryFrame) {
    Loader loader;
    const Bytes unknown = {0x21, 0x02, 3, 1, 2, 3, 2, 4, 5, 0};
    ASSERT_EQ(loader.Load(Concat({Header(2, 2), SmallImage(), unknown, SmallImage(), {0x3B}})), "");
    ASSERT_EQ(loader.Image.Frames().ItemCount(), 2);
    EXPECT_EQ(loader.Image.Frames().FrameAt(1)->Extensions().ItemCount(), 1);
    EXPECT_FALSE(loader.Image.Frames().FrameAt(1)->IsEmpty());
    EXPECT_EQ(loader.Warnings.Messages, std::vector<std::string>{messages::sUnknownExtension});
}

// Every frame of every corpus file that giflib decodes completely decodes here to the same
// indices.
TEST(Corpus, FramesMatchGiflib) {
    int compared = 0;
    for (const std::string& path : CorpusGifFiles()) {
        const Bytes bytes = ReadFileBytes(path);
        const OracleImage oracle = DecodeWithGiflib(bytes);
        if (!oracle.Complete)
            continue;
        Loader loader;
        const std::string error = loader.Load(bytes);
        ASSERT_EQ(error, "") << path;
        std::vector<const TGIFSubImage*> frames;
        for (int i = 0; i < loader.Image.Frames().ItemCount(); ++i)
            if (!loader.Image.Frames().FrameAt(i)->IsEmpty())
                frames.push_back(loader.Image.Frames().FrameAt(i));
        ASSERT_EQ(frames.size(), oracle.Frames.size()) << path;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const OracleFrame& expected = oracle.Frames[i];
            ASSERT_EQ(frames[i]->FrameWidth(), expected.Width) << path;
            ASSERT_EQ(frames[i]->FrameHeight(), expected.Height) << path;
            const Bytes ours(frames[i]->Pixels(), frames[i]->Pixels() + frames[i]->PixelBytes());
            EXPECT_TRUE(ours == expected.Pixels) << path << " frame " << i;
            ++compared;
        }
    }
    EXPECT_GT(compared, 20);
}

// The expected index files of the corpus match byte for byte.
TEST(Corpus, ExpectedIndexes) {
    const std::string dir = CorpusDir() + "/wuffs-testdata/";
    const std::pair<std::string, std::string> stills[] = {
        {"bricks-dither.gif", "bricks-dither.indexes"},
        {"bricks-gray.gif", "bricks-gray.indexes"},
        {"bricks-nodither.gif", "bricks-nodither.indexes"},
    };
    for (const auto& [gif, indexes] : stills) {
        Loader loader;
        ASSERT_EQ(loader.Load(ReadFileBytes(dir + gif)), "") << gif;
        const TGIFSubImage* frame = loader.Image.Frames().FrameAt(0);
        EXPECT_TRUE(Bytes(frame->Pixels(), frame->Pixels() + frame->PixelBytes()) ==
                    ReadFileBytes(dir + "expected/" + indexes))
            << gif;
    }
    Loader loader;
    ASSERT_EQ(loader.Load(ReadFileBytes(dir + "muybridge.gif")), "");
    for (int i = 0; i < 10; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "expected/muybridge-frame-%03d.indexes", i);
        const TGIFSubImage* frame = loader.Image.Frames().FrameAt(i);
        EXPECT_TRUE(Bytes(frame->Pixels(), frame->Pixels() + frame->PixelBytes()) ==
                    ReadFileBytes(dir + name))
            << name;
    }
}

// No input makes the reader crash, hang, leak or leave bounds: every corpus file cut at many
// lengths and with deterministic random byte changes either loads or fails with an exception.
TEST(Robustness, CutAndDamagedCorpusFiles) {
    std::mt19937 random(20261224);
    for (const std::string& path : CorpusGifFiles()) {
        const Bytes bytes = ReadFileBytes(path);
        const std::size_t step = std::max<std::size_t>(1, bytes.size() / 97);
        for (std::size_t length = 0; length < bytes.size(); length += step) {
            Loader loader;
            loader.Load(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(length)));
        }
        for (int round = 0; round < 40; ++round) {
            Bytes damaged = bytes;
            const int changes = 1 + static_cast<int>(random() % 8);
            for (int c = 0; c < changes; ++c)
                damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
            Loader loader;
            loader.Load(damaged);
        }
    }
}

} // namespace

// Loading and saving on worker threads give what the calling thread alone gives: the same
// frames, warnings in the same order, the same error, progress and partial result, the same
// bytes written; the handlers run on the calling thread with no lock held, and a handler's
// exception stops the work cleanly. Every image here is coded on the workers from its first
// frame (MinThreadedPixels 0), real files and damaged ones alike.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/settings.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/exceptions.h"
#include "tests/gif/model/model_test_util.h"
#include "tests/support/corpus.h"

namespace {

using namespace gifimage;
using namespace testsupport;

// Everything a caller can see of a load and a save.
struct Outcome {
    std::string Error;
    // Warnings (with the class of their sender) and progress, in the order they arrived.
    std::vector<std::string> Events;
    std::vector<std::string> Frames;
    Bytes Saved;
    std::string SaveError;

    bool operator==(const Outcome&) const = default;
};

std::string FrameFacts(const TGIFFrame& frame) {
    const host::TRect r = frame.FrameBounds();
    std::string facts = std::to_string(r.Left) + "," + std::to_string(r.Top) + " " +
                        std::to_string(frame.FrameWidth()) + "x" +
                        std::to_string(frame.FrameHeight()) + " ext " +
                        std::to_string(frame.Extensions().ItemCount()) + ": ";
    facts.append(frame.Pixels(), frame.Pixels() + frame.PixelBytes());
    return facts;
}

// Loads bytes with so many threads and writes the image again; abortAt: the progress
// notification (counted from 0) whose handler raises EAbort, or -1.
Outcome LoadAndSave(const Bytes& bytes, int threads, int abortAt = -1) {
    Outcome outcome;
    TGIFImage image;
    image.SetThreadCount(threads);
    const std::thread::id caller = std::this_thread::get_id();
    const auto onCallerThread = [&] {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        EXPECT_FALSE(image.DocumentLock().HeldByThisThread());
    };
    image.OnGIFWarning = [&](host::TObject* sender, std::uint8_t, const std::string& message) {
        onCallerThread();
        outcome.Events.push_back(sender->ClassName() + ": " + message);
    };
    int notifications = 0;
    image.OnProgress = [&](host::TObject*, host::TProgressStage stage, std::uint8_t percent, bool,
                           const host::TRect&, const std::string& message) {
        onCallerThread();
        outcome.Events.push_back(message + " " + std::to_string(static_cast<int>(stage)) + " " +
                                 std::to_string(percent));
        if (notifications++ == abortAt)
            throw host::EAbort();
    };
    host::TMemoryStream stream;
    modeltest::Fill(stream, bytes);
    try {
        image.LoadFromStream(stream);
    } catch (const std::exception& error) {
        outcome.Error = error.what();
    }
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        outcome.Frames.push_back(FrameFacts(*image.Frames().FrameAt(i)));
    if (image.Frames().ItemCount() == 0)
        return outcome;
    host::TMemoryStream saved;
    try {
        image.SaveToStream(saved);
    } catch (const std::exception& error) {
        outcome.SaveError = error.what();
    }
    outcome.Saved = modeltest::StreamBytes(saved);
    return outcome;
}

class ThreadedCoding : public ::testing::Test {
protected:
    void SetUp() override { MinThreadedPixels = 0; }
    void TearDown() override {
        MinThreadedPixels = SavedMinimum_;
        MaxImagePixels = SavedBudget_;
    }

    // The same outcome with one thread and with several.
    static void ExpectSameOnThreads(const Bytes& bytes, const std::string& name, int abortAt = -1) {
        const Outcome serial = LoadAndSave(bytes, 1, abortAt);
        for (const int threads : {2, 4}) {
            const Outcome threaded = LoadAndSave(bytes, threads, abortAt);
            EXPECT_EQ(threaded.Error, serial.Error) << name;
            EXPECT_EQ(threaded.Events, serial.Events) << name << ", " << threads << " threads";
            EXPECT_TRUE(threaded.Frames == serial.Frames) << name << ", " << threads << " threads";
            EXPECT_TRUE(threaded.Saved == serial.Saved) << name << ", " << threads << " threads";
            EXPECT_EQ(threaded.SaveError, serial.SaveError) << name;
        }
    }

private:
    const std::int64_t SavedMinimum_ = MinThreadedPixels;
    const std::int64_t SavedBudget_ = MaxImagePixels;
};

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(ThreadedCoding, EveryCorpusFileDayPictureAndRegressionInputComesOutTheSame) {
    std::vector<std::string> files = CorpusGifFiles();
    for (const std::string& folder :
         {std::string(GIFIMAGE_PICTURES_DIR), std::string(GIFIMAGE_FUZZ_REGRESSIONS_DIR)})
        for (const std::string& file : FilesIn(folder))
            files.push_back(file);
    ASSERT_GT(files.size(), 60u);
    for (const std::string& file : files)
        ExpectSameOnThreads(ReadFileBytes(file), file);
}

// Frames of every kind the look-ahead must read past or leave to the reader: transparency (and
// two graphic controls for one frame), a local table, interlacing, data that ends before the
// frame does, a frame of no size, a comment.
Bytes MixedAnimation() {
    std::vector<std::uint8_t> pixels(48 * 40);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 48) % 4);
    const auto first = [&](std::size_t count) {
        return std::vector<std::uint8_t>(pixels.begin(), pixels.begin() + static_cast<long>(count));
    };
    return Animation(48, 40,
                     {Loop(0), Frame(0, 0, 48, 40, pixels, 10, 1, 3), Comment({"between"}),
                      GraphicControl(0x04, 10, 0), GraphicControl(0x01, 10, 2),
                      WithLocalTable(Image(0, 0, 48, 20, first(960)), 4),
                      Image(8, 8, 40, 32, first(1280), 2, 0x40), GraphicControl(0x01, 10, 3),
                      Image(0, 0, 48, 40, first(100)), Image(0, 0, 0, 0, {})});
}

// Cut anywhere, the file gives the same warnings, error and partial result.
TEST_F(ThreadedCoding, AFileCutAnywhereComesOutTheSame) {
    const Bytes whole = MixedAnimation();
    for (std::size_t length = 0; length <= whole.size(); length += 7)
        ExpectSameOnThreads({whole.begin(), whole.begin() + static_cast<long>(length)},
                            "cut at " + std::to_string(length));
}

TEST_F(ThreadedCoding, DecodingErrorsAndTheBudgetDecideAsWithOneThread) {
    const std::vector<std::uint8_t> pixels(64 * 64, 1);
    const Bytes frame = Frame(0, 0, 64, 64, pixels, 2);
    // Image data whose minimum code size (12) is refused: enough bytes to be decoded ahead.
    const Bytes badCodeSize = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 12, 2, 0xFF, 0xFF, 0};
    // A frame of 4096 x 4096 whose data is the end code only: all of it the reader's fill.
    const Bytes bomb = {0x2C, 0, 0, 0, 0, 0, 0x10, 0, 0x10, 0, 2, 1, 0x05, 0};
    ExpectSameOnThreads(Animation(64, 64, {frame, frame, badCodeSize, frame}), "bad code size");
    MaxImagePixels = 1 << 20;
    ExpectSameOnThreads(Animation(64, 64, {frame, frame, bomb, frame, bomb, frame}), "bombs");
}

// A handler that raises stops the load or the save where it raised; what was read before stays,
// and the workers are done with the frames that go (the sanitizers watch that).
TEST_F(ThreadedCoding, AHandlerThatRaisesStopsWhereItRaised) {
    const Bytes animation = MixedAnimation();
    for (const int abortAt : {0, 1, 2, 5, 8, 10, 12})
        ExpectSameOnThreads(animation, "abort at " + std::to_string(abortAt), abortAt);
}

TEST_F(ThreadedCoding, AThreadCountBelowZeroIsRefused) {
    TGIFImage image;
    EXPECT_THROW(image.SetThreadCount(-1), GIFException);
    EXPECT_EQ(image.ThreadCount(), DefaultThreadCount);
}

} // namespace

#include "gif/model/optimizing/optimization_levels.h"

#include <atomic>
#include <iterator>
#include <memory>

#include "gif/base/messages.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/optimizing/interlace_choice.h"
#include "gif/model/optimizing/optimize_image.h"
#include "gif/model/optimizing/parallel_tries.h"
#include "gif/model/saving/image_writer.h"
#include "host/core/exceptions.h"
#include "host/core/stream.h"

namespace gifimage {

namespace {

constexpr TOptimizeOptions kLevel1 = OptimizeCleanup | OptimizeColorMaps;
constexpr TOptimizeOptions kLevel2 = kLevel1 | OptimizeMerge | OptimizeCrop;

void Optimize(TGIFDocument& image, TOptimizeOptions passes) {
    OptimizeImage(image, passes, reduceNone);
}

// The ways level 3 tries, each one or two runs of OptimizeImage, and a way can branch after
// its first run: Also runs on a copy of the image as First left it. Merging usually pays, but
// can cost where the repeated pixels broke long runs the encoder liked, which the refinements
// of the merge weigh frame by frame; a second sort after merging drops the colours that only
// the merged pixels used, and moves frames to the global table, in the branch with the local
// tables' colours joined to it (which pays where many frames carry tables of their own).
struct TWay {
    TOptimizeOptions First;
    TOptimizeOptions Then;
    TOptimizeOptions Also = 0;
};
constexpr TOptimizeOptions kResort = OptimizeColorMaps | OptimizeCleanup | OptimizeFrameOrder;
constexpr TOptimizeOptions kRefined =
    OptimizeReuseIndex | OptimizeMergeBySize | OptimizeMergeWithScreen;
constexpr TWay kWays[] = {
    {kLevel2 | kRefined | OptimizeLongRuns, kResort | OptimizeGlobalTable,
     kResort | OptimizeGlobalTable | OptimizeJoinTables},
    {kLevel2 | kRefined, kResort | OptimizeGlobalTable},
    {kLevel2, kResort},
    {kLevel1 | OptimizeCrop, 0},
};

// The image that bytes, as EncodedBytes wrote them, hold. Written and read back rather than
// copied: writing and reading keep everything a file holds, extensions after the last picture
// too.
void Decode(TGIFDocument& image, const std::vector<std::uint8_t>& bytes) {
    host::TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    image.LoadFromStream(stream);
}

// The ways of a level.
std::vector<TWay> WaysOf(int level) {
    if (level != 3)
        return {{LevelPasses(level), 0}};
    return {std::begin(kWays), std::end(kWays)};
}

// The documents of this many pixels or more are tried one way after another: each way holds a
// document and a screen of its own, and side by side they would take that memory several
// times over.
constexpr std::int64_t kTogetherPixelLimit = std::int64_t{1} << 26;
// Below this many pixels a way takes less time than starting a thread for it.
constexpr std::int64_t kTogetherPixelFloor = std::int64_t{1} << 15;

std::int64_t PixelCount(const TGIFDocument& image) {
    std::int64_t pixels = 0;
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        pixels += image.Frames().FrameAt(i)->PixelBytes();
    return pixels;
}

// The progress of the runs of OptimizeImage that the ways make, told to the caller's handler
// on the caller's thread as one "Optimizing..." from 0 to 100: each run sets its share as it
// goes, from whichever thread runs it, and the caller's thread tells their sum. An abort the
// handler raises stops every run at its next notification.
class TSharedProgress {
public:
    TSharedProgress(TGIFDocument& image, const host::TProgressEvent& handler, int runs)
        : Image_(image), Handler_(handler), Shares_(static_cast<std::size_t>(runs)) {}

    // The handler for run k, for the document it runs on; null when the caller has none.
    host::TProgressEvent RunHandler(int k) {
        if (!Handler_)
            return nullptr;
        return [this, k](host::TObject*, host::TProgressStage stage, std::uint8_t percent, bool,
                         const host::TRect&, const std::string&) {
            if (stage != host::TProgressStage::psRunning)
                return;
            Shares_[static_cast<std::size_t>(k)].store(percent);
            if (Aborted_.load())
                throw host::EAbort();
        };
    }

    // Run k is done, or was passed over.
    void Complete(int k) { Shares_[static_cast<std::size_t>(k)].store(100); }

    // Tells the handler the progress when it has grown; on the caller's thread.
    void Tell() {
        if (!Handler_)
            return;
        int sum = 0;
        for (const std::atomic<int>& share : Shares_)
            sum += share.load();
        const int percent = sum / static_cast<int>(Shares_.size());
        if (percent <= Told_)
            return;
        Told_ = percent;
        try {
            Handler_(&Image_, host::TProgressStage::psRunning, static_cast<std::uint8_t>(percent),
                     false, host::TRect{}, messages::sProgressOptimizing);
        } catch (...) {
            Aborted_.store(true);
            throw;
        }
    }

private:
    TGIFDocument& Image_;
    const host::TProgressEvent& Handler_;
    std::vector<std::atomic<int>> Shares_;
    std::atomic<bool> Aborted_{false};
    int Told_ = 0;
};

// Runs OptimizeImage with passes on image, its progress told as run k.
void RunPasses(TGIFDocument& image, TOptimizeOptions passes, TSharedProgress& progress, int k) {
    image.OnProgress = progress.RunHandler(k);
    Optimize(image, passes);
    image.OnProgress = nullptr;
}

// The image as a level writes it, once its passes are done.
std::vector<std::uint8_t> Finished(TGIFDocument& image, int level) {
    if (level == 3) {
        const int imageIndexBits = image.MaxIndexBits();
        for (int i = 0; i < image.Frames().ItemCount(); ++i)
            DropInterlaceWhenSmaller(*image.Frames().FrameAt(i), imageIndexBits);
    }
    return EncodedBytes(image);
}

bool HasLocalTable(const TGIFDocument& image) {
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        if (image.Frames().FrameAt(i)->LocalColorMap().EntryCount() > 0)
            return true;
    return false;
}

// The documents a way works on: its own, and one for its branch when it has one.
struct TWayDocuments {
    std::unique_ptr<TGIFDocument> Main;
    std::unique_ptr<TGIFDocument> Branch;
};

// The smaller encoding that way makes of the image written as original (its main line's when
// the branch's is no smaller), on documents of its own, the runs telling their progress as
// runs first, first + 1, and so on.
std::vector<std::uint8_t> EncodingOfWay(const TWayDocuments& documents, const TWay& way, int level,
                                        const std::vector<std::uint8_t>& original,
                                        TSharedProgress& progress, int first) {
    TGIFDocument& candidate = *documents.Main;
    Decode(candidate, original);
    // Level 3 weighs every choice, the merge's and the ways', by the bytes its files take.
    if (level == 3) {
        candidate.SetSmallestCodes(true);
        if (documents.Branch)
            documents.Branch->SetSmallestCodes(true);
    }
    int k = first;
    RunPasses(candidate, way.First, progress, k++);
    std::vector<std::uint8_t> branch;
    if (way.Also != 0) {
        // The branch joins local tables to the global one: without any it would repeat Then.
        if (HasLocalTable(candidate)) {
            Decode(*documents.Branch, EncodedBytes(candidate));
            RunPasses(*documents.Branch, way.Also, progress, k);
            branch = Finished(*documents.Branch, level);
        }
        // Counted whether it ran or not, so that the shares add up to the whole.
        progress.Complete(k++);
    }
    if (way.Then != 0)
        RunPasses(candidate, way.Then, progress, k++);
    std::vector<std::uint8_t> bytes = Finished(candidate, level);
    return !branch.empty() && branch.size() < bytes.size() ? branch : bytes;
}

// The smallest encoding that the ways of the level make of the image written as original;
// original itself unless a way writes fewer bytes, so that no level makes a file larger. Each
// way works on an image of its own, the ways side by side unless the image is large, and the
// image stays as it is.
std::vector<std::uint8_t> SmallestEncoding(TGIFDocument& image, const host::TProgressEvent& handler,
                                           int level, const std::vector<std::uint8_t>& original) {
    const std::vector<TWay> ways = WaysOf(level);
    std::vector<int> firstRun;
    int runs = 0;
    // Made here: only the caller's thread makes documents of the image's class.
    std::vector<TWayDocuments> candidates;
    for (const TWay& way : ways) {
        firstRun.push_back(runs);
        runs += 1 + (way.Then != 0 ? 1 : 0) + (way.Also != 0 ? 1 : 0);
        candidates.push_back({image.NewDocument(), way.Also != 0 ? image.NewDocument() : nullptr});
    }
    TSharedProgress progress(image, handler, runs);
    std::vector<std::vector<std::uint8_t>> encodings(ways.size());
    const std::int64_t pixels = PixelCount(image);
    RunTries(
        static_cast<int>(ways.size()),
        pixels >= kTogetherPixelFloor && pixels < kTogetherPixelLimit,
        [&](int w) {
            const auto at = static_cast<std::size_t>(w);
            encodings[at] =
                EncodingOfWay(candidates[at], ways[at], level, original, progress, firstRun[at]);
        },
        [&] { progress.Tell(); });
    std::vector<std::uint8_t> best = original;
    // The first of equally small encodings wins, as when the ways ran in turn.
    for (std::vector<std::uint8_t>& bytes : encodings)
        if (bytes.size() < best.size())
            best = std::move(bytes);
    return best;
}

// While a level works the caller's handlers are put aside, and back at the end: copying an
// image tells its own progress to the source's handler, and leaves the copy without any.
class THandlersAside {
public:
    explicit THandlersAside(TGIFDocument& image)
        : Image_(image), Progress_(image.OnProgress), Warning_(image.OnGIFWarning) {
        image.OnProgress = nullptr;
    }
    ~THandlersAside() {
        Image_.OnProgress = Progress_;
        Image_.OnGIFWarning = Warning_;
    }
    THandlersAside(const THandlersAside&) = delete;
    THandlersAside& operator=(const THandlersAside&) = delete;

    const host::TProgressEvent& Progress() const { return Progress_; }
    void Report(host::TProgressStage stage, int percent) const {
        if (Progress_)
            Progress_(&Image_, stage, static_cast<std::uint8_t>(percent), false, host::TRect{},
                      messages::sProgressOptimizing);
    }

private:
    TGIFDocument& Image_;
    const host::TProgressEvent Progress_;
    const TGIFWarningEvent Warning_;
};

} // namespace

TOptimizeOptions LevelPasses(int level) {
    return level <= 1 ? kLevel1 : kLevel2;
}

std::vector<std::uint8_t> EncodedBytes(TGIFDocument& image) {
    host::TMemoryStream stream;
    SaveImage(image, stream);
    return stream.Bytes();
}

void OptimizeAtLevel(TGIFDocument& image, int level, TOptimizeOptions passes) {
    if (level == 0) {
        Optimize(image, passes);
        return;
    }
    if (image.Empty())
        return;
    const THandlersAside handlers(image);
    handlers.Report(host::TProgressStage::psStarting, 0);
    try {
        const std::vector<std::uint8_t> original = EncodedBytes(image);
        // The image changes only at the end, once: an abort before leaves it as it was.
        const std::vector<std::uint8_t> best =
            SmallestEncoding(image, handlers.Progress(), level, original);
        if (best.size() < original.size())
            Decode(image, best);
    } catch (...) {
        handlers.Report(host::TProgressStage::psEnding, 0);
        throw;
    }
    // The ways were weighed as written so: the image is saved so too.
    if (level == 3)
        image.SetSmallestCodes(true);
    handlers.Report(host::TProgressStage::psEnding, 100);
}

} // namespace gifimage

#include "cli/diff_command.h"

#include <memory>

#include "cli/command_arguments.h"
#include "cli/loaded_file.h"
#include "gif/model/drawing/animation_timeline.h"
#include "gif/model/drawing/frame_pacing.h"
#include "gif/model/facade/image.h"
#include "gif/model/optimizing/viewer_readings.h"

namespace gifimage::cli {

namespace {

const char* const kSummary = "tell whether two GIF files show the same animation";

const char* const kHelp =
    "Usage: gifimage diff A B\n"
    "\n"
    "Plays the GIF files A and B as the animation is shown on screen, twice through, and\n"
    "compares what they show: the size of the logical screen, every picture (where the\n"
    "background shows through too), how long each stays, and how often the animation repeats.\n"
    "A picture that two frames show one after the other counts as one picture shown for their\n"
    "time together, so a file made smaller can still show the same. A still picture is never\n"
    "the same as an animation, even of equal pictures: an animation shows its time and its\n"
    "repetitions (it plays and ends, or loops), and a still neither. Prints the first\n"
    "difference, or that they are the same. A file of - reads standard input.\n"
    "\n"
    "Options:\n"
    "  -h, --help  show this help\n"
    "  --          the arguments after it are files, even when they start with -\n"
    "\n"
    "Exit status: 0 when A and B show the same, 1 when they do not, 2 when a file could not\n"
    "be read or played, or for a usage error.\n";

// A usage error is trouble too: both end in exitUsage.
constexpr int exitDifferent = 1;
constexpr int exitTrouble = exitUsage;

std::string Duration(const TAnimationTimeline& timeline) {
    int units = 0;
    for (const TTimelinePicture& picture : timeline.Pictures)
        units += picture.DelayUnits;
    return std::to_string(timeline.Pictures.size()) + " pictures over " +
           std::to_string(units * DelayUnitMs) + " ms in two passes";
}

// "an animation of N frames" or "a still picture".
std::string KindOf(const TGIFImage& image) {
    const int frames = PictureFrameCount(image);
    return frames > 1 ? "an animation of " + std::to_string(frames) + " frames" : "a still picture";
}

std::optional<std::string> KindDifference(const TGIFImage& a, const TGIFImage& b) {
    if ((PictureFrameCount(a) > 1) == (PictureFrameCount(b) > 1))
        return std::nullopt;
    return KindOf(a) + " against " + KindOf(b);
}

int RunDiff(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TCommandArguments arguments(DiffCommand, {"A", "B"});
    if (const auto status = arguments.Parse(args, out, err))
        return *status;
    const std::string fileA = arguments.Operands()[0];
    const std::string fileB = arguments.Operands()[1];
    const std::unique_ptr<TGIFImage> a = LoadForCommand(err, "diff", fileA, needsScreen);
    const std::unique_ptr<TGIFImage> b =
        a ? LoadForCommand(err, "diff", fileB, needsScreen) : nullptr;
    if (!a || !b)
        return exitTrouble;
    if (const auto kinds = KindDifference(*a, *b)) {
        out << fileA << " and " << fileB << " differ: " << *kinds << '\n';
        return exitDifferent;
    }
    const host::TColor background = UnusedColor(*a, *b);
    TAnimationTimeline timelineA;
    TAnimationTimeline timelineB;
    if (!AttemptFileStep(err, "diff", fileA, [&] { timelineA = PlayTimeline(*a, background); }) ||
        !AttemptFileStep(err, "diff", fileB, [&] { timelineB = PlayTimeline(*b, background); }))
        return exitTrouble;
    int picture = -1;
    const std::optional<std::string> difference = TimelineDifference(timelineA, timelineB, picture);
    if (!difference) {
        out << "same animation: " << Duration(timelineA) << '\n';
        return exitOk;
    }
    out << fileA << " and " << fileB << " differ: " << *difference;
    if (picture >= 0) {
        // Played again, keeping the pixels of that one picture of each.
        const bool replayed = AttemptFileStep(err, "diff", fileA, [&] {
            timelineA = PlayTimeline(*a, background, picture);
            timelineB = PlayTimeline(*b, background, picture);
        });
        if (replayed)
            out << ": "
                << PictureDifference(timelineA.KeptPicture, timelineB.KeptPicture, timelineA.Width,
                                     background);
    }
    out << '\n';
    return exitDifferent;
}

} // namespace

const TCommand DiffCommand = {"diff", kSummary, kHelp, RunDiff};

} // namespace gifimage::cli

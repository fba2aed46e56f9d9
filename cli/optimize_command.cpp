#include "cli/optimize_command.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "cli/command_arguments.h"
#include "cli/file_replace.h"
#include "cli/input_bytes.h"
#include "cli/loaded_file.h"
#include "cli/lossy_argument.h"
#include "cli/progress_line.h"
#include "cli/reduction_arguments.h"
#include "gif/base/messages.h"
#include "gif/model/facade/image.h"
#include "gif/model/optimizing/animation_colors.h"
#include "gif/model/optimizing/optimization_levels.h"

namespace gifimage::cli {

namespace {

const char* const kSummary = "write a smaller GIF file that shows exactly the same animation";

const char* const kHelp =
    "Usage: gifimage optimize [-O1|-O2|-O3] [--passes LIST] [--colors N [--dither NAME]]\n"
    "                         [--lossy[=N]] IN OUT\n"
    "\n"
    "Reads the GIF file IN and writes to OUT a file that shows exactly the same animation\n"
    "(every picture, how long it stays and how the animation repeats, as 'gifimage diff'\n"
    "compares them), made smaller:\n"
    "  -O1  colour tables sorted by use, unused colours, comments, plain text, data of other\n"
    "       applications and needless graphic controls dropped\n"
    "  -O2  also pixels that repeat what the screen shows made transparent, and transparent\n"
    "       borders cropped (the default)\n"
    "  -O3  the passes of -O2 tried in several ways, the smallest result kept, interlaced\n"
    "       frames stored in row order where that is smaller\n"
    "OUT is never larger than IN: when nothing smaller is found, OUT gets the bytes of IN\n"
    "(unless --colors is given).\n"
    "No colour is changed unless --colors is given: then, before those passes, every frame is\n"
    "brought down to one colour table of at most N colours, chosen for the whole animation\n"
    "(one of them the transparent colour where the animation has or gains transparency).\n"
    "Only the colours change: every frame keeps its place, size and timing, transparent\n"
    "pixels stay transparent, and the animation loops as before. OUT is replaced only when\n"
    "the whole new file has been written. An IN of - reads standard input, an OUT of -\n"
    "writes standard output (the line that tells what was written then goes to standard\n"
    "error).\n"
    "\n"
    "Options:\n"
    "  -O LEVEL       1, 2 or 3, also written -O1, -O2, -O3\n"
    "  --passes LIST  instead of a level, the passes to run, separated by commas: colormaps,\n"
    "                 cleanup, merge, crop\n"
    "  --colors N     reduce the colours to at most N, 2 to 256 (lossy)\n"
    "  --lossy[=N]    write the pixels so that more go per code, each within N (0 to 200,\n"
    "                 default 20) of its colour on a weighted distance where one level in\n"
    "                 all three channels is about 1; transparent pixels stay exact (lossy)\n"
    "  --dither NAME  how --colors maps the pixels: none, floyd-steinberg (default), stucki,\n"
    "                 sierra, jarvis, stevenson-arce or burkes\n"
    "  -h, --help     show this help\n"
    "  --             the arguments after it are files, even when they start with -\n"
    "\n"
    "Exit status: 0 when OUT was written, 1 when IN could not be read or OUT not written, 2\n"
    "for a usage error.\n";

struct TOptimizeArguments {
    int Level = 2;
    TOptimizeOptions Passes = 0;
    // With --colors: the colour count, else 0 for no reduction.
    int Colors = 0;
    // With --lossy: the threshold of the lossy encoder, else 0.
    int Lossy = 0;
    TDitherMethod Dither = ditherNone;
    std::string In;
    std::string Out;
};

// "colormaps,crop" as option flags; nothing for a name that is no pass.
std::optional<TOptimizeOptions> ParsePasses(const std::string& list, std::string& unknown) {
    const std::pair<const char*, TOptimizeOptions> names[] = {{"colormaps", OptimizeColorMaps},
                                                              {"cleanup", OptimizeCleanup},
                                                              {"merge", OptimizeMerge},
                                                              {"crop", OptimizeCrop}};
    TOptimizeOptions passes = 0;
    std::istringstream words(list);
    for (std::string word; std::getline(words, word, ',');) {
        const auto found = std::find_if(std::begin(names), std::end(names),
                                        [&](const auto& name) { return word == name.first; });
        if (found == std::end(names)) {
            unknown = word;
            return std::nullopt;
        }
        passes |= found->second;
    }
    return passes;
}

// Reads the arguments; the exit status to return at once when the command is not to run.
std::optional<int> ParseArguments(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err, TOptimizeArguments& options) {
    TCommandArguments arguments(OptimizeCommand, {"IN", "OUT"});
    std::string level = "2";
    std::string passes, colors, dither;
    arguments.AddOption("-O", level);
    arguments.AddOption("--passes", passes);
    arguments.AddOption("--colors", colors);
    std::string lossy;
    arguments.AddOption("--lossy", lossy);
    arguments.AddOption("--dither", dither);
    if (const auto status = arguments.Parse(WithLossyDefault(args), out, err))
        return status;
    if (const auto status = ParseLossy(err, "optimize", lossy, options.Lossy))
        return status;
    if (!colors.empty()) {
        if (const auto status =
                ParseReduction(err, "optimize", colors, dither.empty() ? kDefaultDither : dither,
                               options.Colors, options.Dither))
            return status;
    } else if (!dither.empty()) {
        return UsageError(err, "optimize", "--dither needs --colors");
    }
    if (level != "1" && level != "2" && level != "3")
        return UsageError(err, "optimize", "unknown level '" + level + "' (1, 2 or 3)");
    options.Level = level[0] - '0';
    if (!passes.empty()) {
        std::string unknown;
        const auto parsed = ParsePasses(passes, unknown);
        if (!parsed)
            return UsageError(err, "optimize",
                              "unknown pass '" + unknown + "' (colormaps, cleanup, merge, crop)");
        options.Level = 0;
        options.Passes = *parsed;
    }
    options.In = arguments.Operands()[0];
    options.Out = arguments.Operands()[1];
    return std::nullopt;
}

// On a terminal the work shows its progress on one line of standard error. A level reports
// one rise from 0 to 100 over all the ways it tries.
void ShowProgress(TGIFImage& image, TProgressLine& progress) {
    image.OnProgress = [&progress](host::TObject*, host::TProgressStage, std::uint8_t percent, bool,
                                   const host::TRect&, const std::string& message) {
        progress.Show("gifimage optimize: " + message + " " + std::to_string(percent) + "%");
    };
}

int RunOptimize(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TOptimizeArguments options;
    if (const auto status = ParseArguments(args, out, err, options))
        return *status;
    // IN as it stands, also from standard input: -O3 keeps it when it finds nothing smaller.
    std::vector<std::uint8_t> input;
    if (!AttemptFileStep(err, "optimize", options.In, [&] { input = ReadInputBytes(options.In); }))
        return exitFailure;
    const std::unique_ptr<TGIFImage> image =
        UsableImage(err, "optimize", LoadGifBytes(options.In, input), needsFrames);
    if (!image)
        return exitFailure;
    TProgressLine progress(err);
    ShowProgress(*image, progress);
    std::vector<std::uint8_t> bytes;
    const bool optimized = AttemptFileStep(err, "optimize", options.In, [&] {
        if (options.Colors > 0) {
            const TOptimizeOptions passes =
                options.Level == 0 ? options.Passes : LevelPasses(options.Level);
            ReduceAnimationColors(*image, options.Colors, options.Dither,
                                  (passes & OptimizeMerge) != 0);
        }
        OptimizeAtLevel(*image, options.Level, options.Passes);
        image->SetLossyThreshold(options.Lossy);
        bytes = EncodedBytes(*image);
    });
    image->OnProgress = nullptr;
    progress.Clear();
    if (!optimized)
        return exitFailure;
    // No level writes more than IN: a result that is not smaller gives IN's own bytes. A
    // reduction the caller asked for is kept, whatever its size.
    const bool kept = options.Colors == 0 && input.size() <= bytes.size();
    if (kept)
        bytes = std::move(input);
    if (const auto problem = ReplaceFile(options.Out, bytes)) {
        ReportFileProblem(err, "optimize", options.Out, *problem);
        return exitFailure;
    }
    const int frames = image->Frames().ItemCount();
    ReportStream(options.Out, out, err)
        << options.Out << ": " << frames << (frames == 1 ? " frame, " : " frames, ") << bytes.size()
        << " bytes" << (kept ? " (IN as it was: nothing smaller found)" : "") << '\n';
    return exitOk;
}

} // namespace

const TCommand OptimizeCommand = {"optimize", kSummary, kHelp, RunOptimize};

} // namespace gifimage::cli

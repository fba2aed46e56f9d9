#include "cli/edit_command.h"

#include <memory>

#include "cli/command_arguments.h"
#include "cli/edit_steps.h"
#include "cli/explode_pattern.h"
#include "cli/file_replace.h"
#include "cli/loaded_file.h"
#include "cli/lossy_argument.h"
#include "cli/reduction_arguments.h"
#include "gif/model/editing/animation_merge.h"
#include "gif/model/editing/frame_selection.h"
#include "gif/model/facade/image.h"
#include "gif/model/optimizing/animation_colors.h"
#include "gif/model/optimizing/optimization_levels.h"

namespace gifimage::cli {

namespace {

const char* const kSummary = "change the frames, timing, size or comments of a GIF file";

const char* const kHelp =
    "Usage: gifimage edit [OPTIONS] IN... OUT\n"
    "       gifimage edit -b [OPTIONS] FILE...\n"
    "\n"
    "Reads the GIF file IN and writes to OUT the animation changed by the options, applied in\n"
    "the order given. Several IN are first put together into one animation: the frames of each\n"
    "in turn, each frame keeping its colours, on a screen large enough for all. Nothing is\n"
    "re-coloured unless --colors is given. Frames are numbered from 0 as they are shown; a\n"
    "LIST is numbers and ranges separated by commas (0-3,7,5), a negative number counts from\n"
    "the end (-1 is the last frame). OUT is replaced only when the whole new file has been\n"
    "written. An IN of - reads standard input, an OUT of - writes standard output (the line\n"
    "that tells what was written then goes to standard error).\n"
    "\n"
    "Frames:\n"
    "  --frames LIST          keep only these frames, in this order (a frame twice is copied)\n"
    "  --delete LIST          remove these frames\n"
    "Timing and appearance:\n"
    "  --delay CS [--at LIST] the delay after every frame (or the frames of LIST), in\n"
    "                         hundredths of a second\n"
    "  --disposal NAME [--at LIST]\n"
    "                         none, keep, background or previous\n"
    "  --loop N|forever       play N times more, or for ever\n"
    "  --no-loop              play once (no looping extension)\n"
    "  --transparent RRGGBB   this colour is transparent in every frame whose table has it\n"
    "  --no-transparent       no frame has a transparent colour\n"
    "  --background RRGGBB    the background colour, one of the global table\n"
    "Geometry (each picture shown is the input's picture cut, mirrored, turned or scaled,\n"
    "whatever the frames' disposal; a frame wholly outside a crop stays as one transparent\n"
    "pixel; scaling makes each picture a frame of the whole screen, in the colours it showed,\n"
    "a new pixel transparent where most of what it covers is):\n"
    "  --crop X,Y+WxH         keep W x H pixels of the screen from X, Y\n"
    "  --rotate 90|180|270    turn clockwise\n"
    "  --flip h|v             mirror left to right (h) or top to bottom (v)\n"
    "  --resize WxH           scale to W x H pixels; Wx_ or _xH keeps the aspect\n"
    "  --scale F              scale by the factor F (0.5 halves, 4 quadruples)\n"
    "  --filter NAME          how --resize and --scale scale: box (the average of the area\n"
    "                         each new pixel covers, the default), mitchell or lanczos\n"
    "Comments (other options keep them):\n"
    "  --comment TEXT         add a comment\n"
    "  --strip-comments       remove every comment\n"
    "Output:\n"
    "  --colors N             at the end, reduce the colours to one table of at most N, 2 to\n"
    "                         256, as 'gifimage optimize' does\n"
    "  --dither NAME          how --colors maps the pixels (see 'gifimage optimize --help')\n"
    "  -O LEVEL               at the end, optimise as 'gifimage optimize' does: 1, 2 or 3\n"
    "  --lossy[=N]            write with the lossy encoder (see 'gifimage optimize --help')\n"
    "  --explode              write each frame as a GIF file of its own: OUT is a pattern\n"
    "                         with %d for the frame's number (frame-%03d.gif)\n"
    "  -b, --batch            change each FILE in place, one by one\n"
    "  -h, --help             show this help\n"
    "  --                     the arguments after it are files, even when they start with -\n"
    "\n"
    "Examples:\n"
    "  gifimage edit --frames 0-9 --delay 5 --loop forever in.gif out.gif\n"
    "  gifimage edit --delete -1 --delay 200 --at 0 in.gif out.gif\n"
    "  gifimage edit --crop 10,10+64x64 --rotate 90 in.gif out.gif\n"
    "  gifimage edit --resize 320x_ --filter lanczos -O2 in.gif small.gif\n"
    "  gifimage edit --explode in.gif frame-%03d.gif\n"
    "  gifimage edit intro.gif loop.gif both.gif\n"
    "  gifimage edit -b --strip-comments -O2 *.gif\n"
    "\n"
    "Exit status: 0 when every output was written, 1 when an input could not be read, an\n"
    "option could not be applied (a frame that does not exist, a crop outside the screen) or\n"
    "an output not written, 2 for a usage error.\n";

struct TEditArguments {
    std::vector<TCommandArguments::TStep> Steps;
    int Level = 0;
    int Colors = 0;
    // With --lossy: the threshold of the lossy encoder, else 0.
    int Lossy = 0;
    TDitherMethod Dither = ditherNone;
    bool Explode = false;
    bool Batch = false;
    std::vector<std::string> Inputs;
    std::string Out;
};

std::optional<int> CheckOutputs(std::ostream& err, TEditArguments& options) {
    if (options.Batch && options.Explode)
        return UsageError(err, "edit", "--explode and -b cannot go together");
    if (options.Batch) {
        for (const std::string& file : options.Inputs)
            if (file == "-")
                return UsageError(err, "edit", "-b changes files in place, not standard input");
        return std::nullopt;
    }
    if (options.Inputs.size() < 2)
        return UsageError(err, "edit", "missing OUT");
    options.Out = options.Inputs.back();
    options.Inputs.pop_back();
    if (options.Explode && !IsExplodePattern(options.Out))
        return UsageError(err, "edit", "--explode needs an OUT with one %d for the frame's number");
    return std::nullopt;
}

// Reads the arguments; the exit status to return at once when the command is not to run.
std::optional<int> ParseArguments(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err, TEditArguments& options) {
    TCommandArguments arguments(EditCommand, {"IN..."});
    for (const TStepName& step : EditStepNames())
        arguments.AddStep(step.Name, step.TakesValue);
    std::string level, colors, dither;
    arguments.AddOption("-O", level);
    arguments.AddOption("--colors", colors);
    std::string lossy;
    arguments.AddOption("--lossy", lossy);
    arguments.AddOption("--dither", dither);
    arguments.AddFlag("--explode", options.Explode);
    arguments.AddFlag("-b,--batch", options.Batch);
    if (const auto status = arguments.Parse(WithLossyDefault(args), out, err))
        return status;
    if (const auto status = ParseLossy(err, "edit", lossy, options.Lossy))
        return status;
    options.Steps = arguments.Steps();
    if (const auto problem = StepsProblem(options.Steps))
        return UsageError(err, "edit", *problem);
    if (!colors.empty()) {
        if (const auto status =
                ParseReduction(err, "edit", colors, dither.empty() ? kDefaultDither : dither,
                               options.Colors, options.Dither))
            return status;
    } else if (!dither.empty()) {
        return UsageError(err, "edit", "--dither needs --colors");
    }
    if (!level.empty() && level != "1" && level != "2" && level != "3")
        return UsageError(err, "edit", "unknown level '" + level + "' (1, 2 or 3)");
    options.Level = level.empty() ? 0 : level[0] - '0';
    options.Inputs = arguments.Operands();
    return CheckOutputs(err, options);
}

// The steps, then the reduction and the optimisation the options ask for.
void Edit(TGIFImage& image, const TEditArguments& options) {
    ApplySteps(image, options.Steps);
    if (options.Colors > 0)
        ReduceAnimationColors(image, options.Colors, options.Dither, options.Level >= 2);
    if (options.Level > 0)
        OptimizeAtLevel(image, options.Level);
    image.SetLossyThreshold(options.Lossy);
}

bool Write(std::ostream& out, std::ostream& err, const std::string& file, TGIFDocument& image) {
    std::vector<std::uint8_t> bytes;
    if (!AttemptFileStep(err, "edit", file, [&] { bytes = EncodedBytes(image); }))
        return false;
    if (const auto problem = ReplaceFile(file, bytes)) {
        ReportFileProblem(err, "edit", file, *problem);
        return false;
    }
    const int frames = PictureCount(image);
    ReportStream(file, out, err) << file << ": " << frames
                                 << (frames == 1 ? " frame, " : " frames, ") << bytes.size()
                                 << " bytes\n";
    return true;
}

bool Explode(std::ostream& out, std::ostream& err, const TEditArguments& options,
             const TGIFImage& image) {
    for (int i = 0; i < PictureCount(image); ++i) {
        const std::string name = ExplodedName(options.Out, i);
        std::unique_ptr<TGIFDocument> single;
        const auto take = [&] {
            single = SingleFrameAnimation(image, i);
            single->SetLossyThreshold(options.Lossy);
        };
        if (!AttemptFileStep(err, "edit", name, take))
            return false;
        if (!Write(out, err, name, *single))
            return false;
    }
    return true;
}

// One animation of every input, in turn; null after a reported failure.
std::unique_ptr<TGIFImage> LoadMerged(std::ostream& err, const std::vector<std::string>& files) {
    std::unique_ptr<TGIFImage> merged = LoadForCommand(err, "edit", files.front(), true);
    for (std::size_t i = 1; merged && i < files.size(); ++i) {
        const std::unique_ptr<TGIFImage> next = LoadForCommand(err, "edit", files[i], true);
        if (!next ||
            !AttemptFileStep(err, "edit", files[i], [&] { AppendAnimation(*merged, *next); }))
            return nullptr;
    }
    return merged;
}

bool EditInPlace(std::ostream& out, std::ostream& err, const TEditArguments& options,
                 const std::string& file) {
    const std::unique_ptr<TGIFImage> image = LoadForCommand(err, "edit", file, true);
    return image && AttemptFileStep(err, "edit", file, [&] { Edit(*image, options); }) &&
           Write(out, err, file, *image);
}

int RunEdit(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TEditArguments options;
    if (const auto status = ParseArguments(args, out, err, options))
        return *status;
    if (options.Batch) {
        // Every file is tried; one that fails stays as it was.
        bool ok = true;
        for (const std::string& file : options.Inputs)
            ok = EditInPlace(out, err, options, file) && ok;
        return ok ? exitOk : exitFailure;
    }
    const std::unique_ptr<TGIFImage> image = LoadMerged(err, options.Inputs);
    const std::string& named = options.Inputs.size() == 1 ? options.Inputs.front() : options.Out;
    if (!image || !AttemptFileStep(err, "edit", named, [&] { Edit(*image, options); }))
        return exitFailure;
    const bool written =
        options.Explode ? Explode(out, err, options, *image) : Write(out, err, options.Out, *image);
    return written ? exitOk : exitFailure;
}

} // namespace

const TCommand EditCommand = {"edit", kSummary, kHelp, RunEdit};

} // namespace gifimage::cli

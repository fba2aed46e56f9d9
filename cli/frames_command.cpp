#include "cli/frames_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <sstream>

#include "cli/command_arguments.h"
#include "cli/earlier_pictures.h"
#include "cli/file_replace.h"
#include "cli/json_writer.h"
#include "cli/loaded_file.h"
#include "cli/picture_output.h"
#include "gif/model/drawing/animation_recording.h"
#include "gif/model/drawing/frame_pacing.h"
#include "gif/model/facade/image.h"
#include "host/core/exceptions.h"
#include "host/graphics/bitmap.h"

namespace gifimage::cli {

namespace {

namespace fs = std::filesystem;

const char* const kSummary = "write every picture an animation shows, with its delays";

const char* const kHelp =
    "Usage: gifimage frames [--background RRGGBB] [--format bmp|png|rgba] FILE OUTDIR\n"
    "\n"
    "Plays the GIF file FILE once, as the animation is shown on screen, onto the logical\n"
    "screen filled with the background colour, and writes every picture it shows, in order,\n"
    "as OUTDIR/000.bmp, 001.bmp, ... (or .png, or .rgba: four bytes a pixel, red, green,\n"
    "blue, 255, row by row from the top). Each picture is the whole screen after its frame\n"
    "was drawn over what the frames before it left, as their disposal says. OUTDIR/frames.json\n"
    "lists the pictures with the index of their frame and the delay in milliseconds that\n"
    "follows it. The delays are not waited for. OUTDIR is created when missing; pictures that\n"
    "an earlier run listed in OUTDIR/frames.json and this one does not write again are removed,\n"
    "so that OUTDIR holds what frames.json lists (other files are left alone). A FILE of -\n"
    "reads standard input; OUTDIR is a folder, never standard output.\n"
    "\n"
    "Options:\n"
    "  --background RRGGBB    the colour behind the pictures, in hexadecimal (default ffffff)\n"
    "  --format bmp|png|rgba  the file form of the pictures (default bmp)\n"
    "  -h, --help             show this help\n"
    "  --                     the arguments after it are files, even when they start with -\n"
    "\n"
    "Exit status: 0 when every picture was written, 1 when FILE could not be read or played\n"
    "or a picture could not be written, 2 for a usage error.\n";

struct TFramesOptions {
    host::TColor Background = host::clWhite;
    TPictureFormat Format = TPictureFormat::Bmp;
    std::string File;
    std::string OutDir;
};

std::optional<TPictureFormat> ParseFormat(const std::string& name) {
    if (name == "bmp")
        return TPictureFormat::Bmp;
    if (name == "rgba")
        return TPictureFormat::Rgba;
    if (name == "png")
        return TPictureFormat::Png;
    return std::nullopt;
}

// Reads the arguments into options; the exit status to return at once when the command is
// not to run.
std::optional<int> ParseArguments(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err, TFramesOptions& options) {
    TCommandArguments arguments(FramesCommand, {"FILE", "OUTDIR"});
    std::string color = "ffffff";
    std::string format = "bmp";
    arguments.AddOption("--background", color);
    arguments.AddOption("--format", format);
    if (const auto status = arguments.Parse(args, out, err))
        return status;
    const auto background = ParseColor(color);
    if (!background)
        return UsageError(err, "frames", "bad colour '" + color + "' (RRGGBB, hexadecimal)");
    const auto pictureFormat = ParseFormat(format);
    if (!pictureFormat)
        return UsageError(err, "frames", "unknown format '" + format + "' (bmp, png or rgba)");
    options.Background = *background;
    options.Format = *pictureFormat;
    options.File = arguments.Operands()[0];
    options.OutDir = arguments.Operands()[1];
    if (options.OutDir == "-")
        return UsageError(err, "frames",
                          "OUTDIR must be a folder, not standard output (./- names a folder -)");
    return std::nullopt;
}

// One picture the painter showed.
struct TShownPicture {
    std::string Name;
    int Frame;
    int DelayMs;
};

// Each file is replaced only once it is whole, so a failure leaves no half-written picture.
void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    if (const auto problem = ReplaceFile(path.string(), bytes))
        throw host::EStreamError(path.string() + ": " + *problem);
}

std::string PictureName(std::size_t number, TPictureFormat format) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%03zu", number);
    return digits + PictureExtension(format);
}

// Plays the image once and writes the surface at the end of every frame. Raises what went
// wrong: writing a picture, or the painter's own failure.
std::vector<TShownPicture> PlayOnce(TGIFImage& image, const TFramesOptions& options) {
    const std::unique_ptr<host::TBitmap> surface =
        NewSurface(image.Width(), image.Height(), options.Background);
    std::vector<TShownPicture> pictures;
    RecordAnimation(image, *surface, 1, [&](int frame, int) {
        const std::string name = PictureName(pictures.size(), options.Format);
        WriteFile(fs::path(options.OutDir) / name, PictureBytes(*surface, options.Format));
        const int units = FrameDelayUnits(*image.Frames().FrameAt(frame), false);
        pictures.push_back({name, frame, units * DelayUnitMs});
        return true;
    });
    return pictures;
}

void WriteList(const fs::path& path, const TFramesOptions& options, const TGIFImage& image,
               const std::vector<TShownPicture>& pictures) {
    std::ostringstream text;
    TJsonWriter json(text);
    json.BeginObject();
    json.Key("file").String(options.File);
    json.Key("width").Number(image.Width());
    json.Key("height").Number(image.Height());
    json.Key("pictures").BeginArray();
    for (const TShownPicture& picture : pictures) {
        json.BeginObject();
        json.Key("file").String(picture.Name);
        json.Key("frame").Number(picture.Frame);
        json.Key("delay_ms").Number(picture.DelayMs);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    text << '\n';
    const std::string bytes = text.str();
    WriteFile(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Takes away what an earlier run wrote and this one did not, and says so.
void RemoveEarlierPictures(std::ostream& err, const std::string& outDir,
                           const std::vector<std::string>& earlier,
                           const std::vector<TShownPicture>& pictures) {
    int removed = 0;
    for (const std::string& name : earlier) {
        const bool written = std::any_of(pictures.begin(), pictures.end(),
                                         [&](const TShownPicture& p) { return p.Name == name; });
        std::error_code ignored;
        if (!written && fs::remove(fs::path(outDir) / name, ignored))
            ++removed;
    }
    if (removed > 0)
        ReportFileProblem(err, "frames", outDir,
                          "removed " + std::to_string(removed) +
                              (removed == 1 ? " picture" : " pictures") +
                              " of an earlier run that this one did not write");
}

int RunFrames(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TFramesOptions options;
    if (const auto status = ParseArguments(args, out, err, options))
        return *status;
    const std::unique_ptr<TGIFImage> image =
        LoadForCommand(err, "frames", options.File, needsScreen);
    if (!image)
        return exitFailure;
    std::error_code created;
    fs::create_directories(options.OutDir, created);
    if (created || !fs::is_directory(options.OutDir)) {
        ReportFileProblem(err, "frames", options.OutDir,
                          "cannot create the directory" +
                              (created ? ": " + created.message() : ""));
        return exitFailure;
    }
    const fs::path list = fs::path(options.OutDir) / "frames.json";
    const std::vector<std::string> earlier = EarlierPictures(list.string());
    std::vector<TShownPicture> pictures;
    const bool played = AttemptFileStep(err, "frames", options.File, [&] {
        pictures = PlayOnce(*image, options);
        WriteList(list, options, *image, pictures);
    });
    if (!played)
        return exitFailure;
    RemoveEarlierPictures(err, options.OutDir, earlier, pictures);
    return exitOk;
}

} // namespace

const TCommand FramesCommand = {"frames", kSummary, kHelp, RunFrames};

} // namespace gifimage::cli

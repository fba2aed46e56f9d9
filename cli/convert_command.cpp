#include "cli/convert_command.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>

#include "cli/command_arguments.h"
#include "cli/file_replace.h"
#include "cli/loaded_file.h"
#include "cli/picture_input.h"
#include "cli/picture_output.h"
#include "cli/progress_line.h"
#include "cli/reduction_arguments.h"
#include "gif/base/messages.h"
#include "gif/base/settings.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/optimizing/animation_colors.h"
#include "host/core/stream.h"

namespace gifimage::cli {

namespace {

// The palette used when none is named (the help text says so too).
constexpr const char* kDefaultPalette = "refined";

const char* const kHelp =
    "Usage: gifimage convert [OPTIONS] IN... OUT.gif\n"
    "\n"
    "Makes the GIF file OUT.gif from the pictures IN (BMP, ICO or PNG files): each picture\n"
    "becomes one frame, reduced to a palette of at most 256 colours; several pictures make an\n"
    "animation, shown in the order given. Pixels that a PNG's alpha makes more than half\n"
    "transparent, that an icon's mask leaves out, or that have the --transparent colour, are\n"
    "transparent in the GIF, and take no part in choosing the palette. OUT.gif is replaced\n"
    "only when the whole new file has been written. An IN of - reads standard input, an\n"
    "OUT.gif of - writes standard output.\n"
    "\n"
    "Options:\n"
    "  --palette NAME        the colours of the frames (default refined):\n"
    "                          refined   the best colours for each picture (see --colors)\n"
    "                          optimal   good colours for each picture, found faster\n"
    "                          web       the 216 browser-safe colours\n"
    "                          halftone  the 256-colour halftone palette\n"
    "                          system    the 20 system colours\n"
    "                          gray      256 greys\n"
    "                          gray4     black, two greys and white\n"
    "                          bw        black and white\n"
    "                          FILE.gif  the colour table of a GIF file\n"
    "  --colors N            colours of the refined or optimal palette, 2 to 256 (default\n"
    "                        256), the transparent colour among them; a count that is no\n"
    "                        power of two makes one table of N colours for all pictures\n"
    "  --dither NAME         none, floyd-steinberg (default), stucki, sierra, jarvis,\n"
    "                        stevenson-arce or burkes\n"
    "  --transparent RRGGBB  pixels of this colour (in BMP and PNG files) are transparent\n"
    "  --delay CS            an animation's time per frame, in hundredths of a second\n"
    "                        (default 10)\n"
    "  --loop N              how often an animation repeats; 0 without end (default 0)\n"
    "  -h, --help            show this help\n"
    "\n"
    "Exit status: 0 when OUT.gif was written, 1 when a picture could not be read or OUT.gif\n"
    "could not be written, 2 for a usage error.\n";

// Filled from the arguments, whose defaults are those of ParseArguments.
struct TConvertOptions {
    TReductionMethod Method{};
    // For --palette FILE.gif: the file.
    std::string PaletteFile;
    // For the refined and optimal palettes.
    int Colors = 0;
    TDitherMethod Dither{};
    std::optional<host::TColor> Transparent;
    int Delay = 0;
    int Loop = 0;
    std::vector<std::string> Inputs;
    std::string Out;
};

struct TNamed {
    const char* Name;
    int Value;
};

const TNamed kPalettes[] = {
    {"refined", reduceRefined},      {"optimal", reduceOptimal}, {"web", reduceBrowserSafe},
    {"halftone", reduceHalftone256}, {"system", reduceSystem20}, {"gray", reduceGray256},
    {"gray4", reduceSystemGray4},    {"bw", reduceBlackWhite},
};

template <std::size_t N>
std::optional<int> Lookup(const TNamed (&table)[N], const std::string& name) {
    for (const TNamed& entry : table)
        if (name == entry.Name)
            return entry.Value;
    return std::nullopt;
}

bool EndsWithGif(std::string name) {
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.ends_with(".gif");
}

// Reads the arguments into options; the exit status to return at once when the command is
// not to run.
std::optional<int> ParseArguments(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err, TConvertOptions& options) {
    // The operands are IN... OUT.gif; the parser counts them as one and one or more, which
    // names what is missing alike.
    TCommandArguments arguments(ConvertCommand, {"IN", "OUT.gif..."});
    std::string palette = kDefaultPalette, colors = "256", dither = kDefaultDither;
    std::string transparent, delay = "10", loop = "0";
    arguments.AddOption("--palette", palette);
    arguments.AddOption("--colors", colors);
    arguments.AddOption("--dither", dither);
    arguments.AddOption("--transparent", transparent);
    arguments.AddOption("--delay", delay);
    arguments.AddOption("--loop", loop);
    if (const auto status = arguments.Parse(args, out, err))
        return status;
    const auto problem = [&](const std::string& message) {
        return UsageError(err, "convert", message);
    };

    if (const auto method = Lookup(kPalettes, palette))
        options.Method = static_cast<TReductionMethod>(*method);
    else if (EndsWithGif(palette))
        options.Method = reduceCustomPalette, options.PaletteFile = palette;
    else
        return problem("unknown palette '" + palette + "'");
    if (const auto status =
            ParseReduction(err, "convert", colors, dither, options.Colors, options.Dither))
        return status;
    if (!transparent.empty()) {
        options.Transparent = ParseColor(transparent);
        if (!options.Transparent)
            return problem("bad colour '" + transparent + "' (RRGGBB, hexadecimal)");
    }
    const auto delayValue = NumberInRange(delay, 0, 65535);
    if (!delayValue)
        return problem("bad delay '" + delay + "' (0 to 65535 hundredths)");
    options.Delay = *delayValue;
    const auto loopValue = NumberInRange(loop, 0, 65535);
    if (!loopValue)
        return problem("bad loop count '" + loop + "' (0 to 65535)");
    options.Loop = *loopValue;
    options.Inputs = arguments.Operands();
    options.Out = options.Inputs.back();
    options.Inputs.pop_back();
    if (!EndsWithGif(options.Out) && options.Out != "-")
        return problem("OUT must end in .gif (or be -, standard output)");
    if (std::count(options.Inputs.begin(), options.Inputs.end(), "-") > 1)
        return problem("standard input (-) can be read only once");
    return std::nullopt;
}

// The colours of a GIF file for --palette FILE.gif: its global table, else its first local one.
bool LoadPaletteFile(std::ostream& err, const std::string& file, TGIFImage& image) {
    const std::unique_ptr<TGIFImage> source = LoadForCommand(err, "convert", file, needsLoad);
    if (!source)
        return false;
    const TGIFColorMap* map = &source->GlobalColorMap();
    if (map->EntryCount() == 0 && source->Frames().ItemCount() > 0)
        map = &source->Frames().FrameAt(0)->LocalColorMap();
    if (map->EntryCount() == 0) {
        ReportFileProblem(err, "convert", file, "has no colour table");
        return false;
    }
    const host::gdi::HPALETTE palette = map->CreateGDIPalette();
    image.SetReductionPalette(palette);
    host::gdi::DeleteObject(palette);
    return true;
}

// Frames of an animation each show one picture: the delay, and the background restored after
// it; the first frame carries the loop count, before its other extensions.
void MakeAnimation(TGIFImage& image, int delay, int loop) {
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        TGIFSubImage& frame = *image.Frames().FrameAt(i);
        frame.SetDelay(delay);
        frame.SetDisposal(DisposalRestoreBackground);
    }
    image.SetLoopCount(loop);
}

// A picture's own palette has a power of two of colours. Another count is reached in two
// steps: each picture to its own 256 colours, as close as they come, then the whole animation
// to one table of the count, dithered as asked.
bool NeedsSharedTable(const TConvertOptions& options) {
    return (options.Method == reduceRefined || options.Method == reduceOptimal) &&
           !std::has_single_bit(static_cast<unsigned>(options.Colors));
}

int RunConvert(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TConvertOptions options;
    if (const auto status = ParseArguments(args, out, err, options))
        return *status;

    TGIFImage image;
    const bool shared = NeedsSharedTable(options);
    image.SetReductionMethod(options.Method);
    image.SetReductionBitCount(shared ? 8
                                      : std::bit_width(static_cast<unsigned>(options.Colors)) - 1);
    image.SetDitherMethod(shared ? ditherNone : options.Dither);
    if (options.Method == reduceCustomPalette && !LoadPaletteFile(err, options.PaletteFile, image))
        return exitFailure;
    InstallIconPngDecoder();

    TProgressLine progress(err);
    const std::size_t count = options.Inputs.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& file = options.Inputs[i];
        const std::string place = "gifimage convert: " + file + " (" + std::to_string(i + 1) +
                                  " of " + std::to_string(count) + "): ";
        image.OnProgress = [&](host::TObject*, host::TProgressStage, std::uint8_t percent, bool,
                               const host::TRect&, const std::string& message) {
            progress.Show(place + message + " " + std::to_string(percent) + "%");
        };
        progress.Show(place + "reading");
        const bool added = AttemptFileStep(err, "convert", file, [&] {
            const std::unique_ptr<host::TGraphic> picture = LoadPicture(file, options.Transparent);
            progress.Show(place + messages::sProgressConverting);
            image.AddFrame(picture.get());
        });
        if (!added) {
            progress.Clear();
            return exitFailure;
        }
    }
    image.OnProgress = nullptr;
    progress.Clear();
    if (count > 1)
        MakeAnimation(image, options.Delay, options.Loop);

    host::TMemoryStream stream;
    if (!AttemptFileStep(err, "convert", options.Out, [&] {
            if (shared)
                ReduceAnimationColors(image, options.Colors, options.Dither, false);
            image.SaveToStream(stream);
        }))
        return exitFailure;
    if (const auto problem = ReplaceFile(options.Out, stream.Bytes())) {
        ReportFileProblem(err, "convert", options.Out, *problem);
        return exitFailure;
    }
    ReportStream(options.Out, out, err)
        << options.Out << ": " << image.Width() << " x " << image.Height() << ", " << count
        << (count == 1 ? " frame\n" : " frames\n");
    return exitOk;
}

} // namespace

const TCommand ConvertCommand = {"convert", "make a GIF file of BMP, ICO and PNG pictures", kHelp,
                                 RunConvert};

} // namespace gifimage::cli

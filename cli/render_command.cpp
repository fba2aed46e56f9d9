#include "cli/render_command.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <optional>

#include "cli/command_arguments.h"
#include "cli/file_replace.h"
#include "cli/loaded_file.h"
#include "cli/picture_output.h"
#include "gif/base/settings.h"
#include "host/core/exceptions.h"
#include "host/graphics/bitmap.h"

namespace gifimage::cli {

namespace {

const char* const kHelp =
    "Usage: gifimage render [--background RRGGBB] FILE OUT\n"
    "\n"
    "Draws the GIF file FILE as a still picture: the whole logical screen, filled with the\n"
    "background colour, with the first frame drawn at its place and its transparent pixels\n"
    "left out. OUT ending in .bmp gets a 32-bit BMP file, OUT ending in .png a PNG file, and\n"
    "OUT ending in .rgba the raw pixels, four bytes each (red, green, blue, 255), row by row\n"
    "from the top. OUT is replaced only when the whole new file has been written. A FILE of -\n"
    "reads standard input; an OUT of - writes the BMP file to standard output.\n"
    "\n"
    "Options:\n"
    "  --background RRGGBB  the colour behind the picture, in hexadecimal (default ffffff)\n"
    "  -h, --help           show this help\n"
    "\n"
    "Exit status: 0 when OUT was written, 1 when FILE could not be read or drawn or OUT could\n"
    "not be written, 2 for a usage error.\n";

struct TRenderOptions {
    host::TColor Background = host::clWhite;
    std::string File;
    std::string Out;
    TPictureFormat Format = TPictureFormat::Bmp;
};

std::optional<TPictureFormat> FormatOf(const std::string& out) {
    if (out == "-")
        return TPictureFormat::Bmp;
    std::string lower = out;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.ends_with(".bmp"))
        return TPictureFormat::Bmp;
    if (lower.ends_with(".rgba"))
        return TPictureFormat::Rgba;
    if (lower.ends_with(".png"))
        return TPictureFormat::Png;
    return std::nullopt;
}

// Reads the arguments into options; the exit status to return at once when the command is
// not to run.
std::optional<int> ParseArguments(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err, TRenderOptions& options) {
    TCommandArguments arguments(RenderCommand, {"FILE", "OUT"});
    std::string color = "ffffff";
    arguments.AddOption("--background", color);
    if (const auto status = arguments.Parse(args, out, err))
        return status;
    const auto background = ParseColor(color);
    if (!background)
        return UsageError(err, "render", "bad colour '" + color + "' (RRGGBB, hexadecimal)");
    options.Background = *background;
    options.File = arguments.Operands()[0];
    options.Out = arguments.Operands()[1];
    const auto format = FormatOf(options.Out);
    if (!format)
        return UsageError(err, "render", "OUT must end in .bmp, .png or .rgba");
    options.Format = *format;
    return std::nullopt;
}

// The logical screen in the device format, filled with the background, with the image drawn
// as a still: an animation shows its first frame.
std::unique_ptr<host::TBitmap> DrawStill(TGIFImage& image, host::TColor background) {
    std::unique_ptr<host::TBitmap> screen = NewSurface(image.Width(), image.Height(), background);
    image.SetPaintOptions(image.PaintOptions() & ~poAnimate);
    image.Draw(screen->Canvas(), host::Rect(0, 0, image.Width(), image.Height()));
    return screen;
}

int RunRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TRenderOptions options;
    if (const auto status = ParseArguments(args, out, err, options))
        return *status;

    const std::unique_ptr<TGIFImage> loaded =
        LoadForCommand(err, "render", options.File, needsScreen);
    if (!loaded)
        return exitFailure;
    TGIFImage& image = *loaded;
    const int width = image.Width(), height = image.Height();
    std::unique_ptr<host::TBitmap> picture;
    if (!AttemptFileStep(err, "render", options.File,
                         [&] { picture = DrawStill(image, options.Background); }))
        return exitFailure;
    // Drawn, the frames are no longer needed while the picture is written: a large one holds as
    // many bytes as the picture's pixels, and its bitmap as many again. The picture goes out as
    // it is encoded, never held twice.
    image.ClearAll();
    if (const auto problem = ReplaceFileWith(options.Out, [&](const TByteSink& put) {
            return WritePicture(*picture, options.Format, put);
        })) {
        ReportFileProblem(err, "render", options.Out, *problem);
        return exitFailure;
    }
    ReportStream(options.Out, out, err) << options.Out << ": " << width << " x " << height << " ("
                                        << PictureExtension(options.Format).substr(1) << ")\n";
    return exitOk;
}

} // namespace

const TCommand RenderCommand = {
    "render", "draw the picture as a still into a BMP, PNG or RGBA file", kHelp, RunRender};

} // namespace gifimage::cli

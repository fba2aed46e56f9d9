#include "cli/recode_command.h"

#include "cli/command.h"
#include "cli/loaded_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>

#include "cli/command_arguments.h"
#include "cli/file_replace.h"
#include "gif/model/facade/image.h"
#include "host/core/exceptions.h"
#include "host/core/file_stream.h"
#include "host/core/stream.h"

namespace gifimage::cli {

const char* const kRecodeSummary = "write a GIF file again, with the LZW or run-length encoder";

const char* const kRecodeHelp =
    "Usage: gifimage recode [--encoding lzw|rle] IN OUT\n"
    "\n"
    "Reads the GIF file IN and writes it to OUT with the chosen encoder for the pixel data\n"
    "(lzw, the default, or rle). Frames, colour tables and extensions are kept as they are.\n"
    "OUT is replaced only when the whole new file has been written. An IN of - reads standard\n"
    "input, an OUT of - writes standard output (the line that tells what was written then goes\n"
    "to standard error).\n"
    "\n"
    "Options:\n"
    "  --encoding lzw|rle  the encoder of the pixel data (default lzw)\n"
    "  -h, --help          show this help\n"
    "  --                  the arguments after it are files, even when they start with -\n"
    "\n"
    "Exit status: 0 when OUT was written, 1 when IN could not be read or OUT not written, 2\n"
    "for a usage error.\n";

namespace {

struct TRecodeOptions {
    TGIFEncoding Encoding = encLZW;
    std::string In;
    std::string Out;
};

std::optional<TGIFEncoding> ParseEncoding(const std::string& name) {
    if (name == "lzw")
        return encLZW;
    if (name == "rle")
        return encRunLength;
    return std::nullopt;
}

// Reads the arguments into options; the exit status to return at once when the command is
// not to run.
std::optional<int> ParseArguments(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err, TRecodeOptions& options) {
    TCommandArguments arguments(RecodeCommand, {"IN", "OUT"});
    std::string encoding = "lzw";
    arguments.AddOption("--encoding", encoding);
    if (const auto status = arguments.Parse(args, out, err))
        return status;
    const auto parsed = ParseEncoding(encoding);
    if (!parsed)
        return UsageError(err, "recode", "unknown encoding '" + encoding + "' (lzw or rle)");
    options.Encoding = *parsed;
    options.In = arguments.Operands()[0];
    options.Out = arguments.Operands()[1];
    return std::nullopt;
}

std::string EncodingName(TGIFEncoding encoding) {
    return encoding == encRunLength ? "rle" : "lzw";
}

} // namespace

int RunRecode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TRecodeOptions options;
    if (const auto status = ParseArguments(args, out, err, options))
        return *status;

    const std::unique_ptr<TGIFImage> loaded =
        LoadForCommand(err, "recode", options.In, needsFrames);
    if (!loaded)
        return exitFailure;
    TGIFImage& image = *loaded;
    // The whole file is made in memory first: every write to the disk is then checked, and
    // nothing reaches OUT unless all of it was made.
    host::TMemoryStream encoded;
    image.SetEncoding(options.Encoding);
    if (!AttemptFileStep(err, "recode", options.Out, [&] { image.SaveToStream(encoded); }))
        return exitFailure;
    if (const auto problem = ReplaceFile(options.Out, encoded.Bytes())) {
        ReportFileProblem(err, "recode", options.Out, *problem);
        return exitFailure;
    }
    const int frames = image.Frames().ItemCount();
    ReportStream(options.Out, out, err)
        << options.Out << ": " << frames << (frames == 1 ? " frame, " : " frames, ")
        << encoded.Bytes().size() << " bytes (" << EncodingName(options.Encoding) << ")\n";
    return exitOk;
}

const TCommand RecodeCommand = {"recode", kRecodeSummary, kRecodeHelp, RunRecode};

} // namespace gifimage::cli

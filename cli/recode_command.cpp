#include "cli/recode_command.h"

#include "cli/command.h"
#include "cli/loaded_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>

#include "cli/file_replace.h"
#include "gif/model/image.h"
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
    "OUT is replaced only when the whole new file has been written. An OUT of - writes standard\n"
    "output.\n";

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

// Fills options from the arguments; an error message when they do not make sense.
std::optional<std::string> ParseArguments(const std::vector<std::string>& args,
                                          TRecodeOptions& options) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::optional<std::string> encoding;
        if (arg == "--encoding") {
            if (i + 1 == args.size())
                return "--encoding needs a value: lzw or rle";
            encoding = args[++i];
        } else if (arg.rfind("--encoding=", 0) == 0) {
            encoding = arg.substr(11);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option '" + arg + "'";
        } else {
            files.push_back(arg);
        }
        if (encoding) {
            const auto parsed = ParseEncoding(*encoding);
            if (!parsed)
                return "unknown encoding '" + *encoding + "' (lzw or rle)";
            options.Encoding = *parsed;
        }
    }
    if (auto problem = TakeInAndOut(files, "IN", "OUT", options.In, options.Out))
        return problem;
    return std::nullopt;
}

std::string EncodingName(TGIFEncoding encoding) {
    return encoding == encRunLength ? "rle" : "lzw";
}

} // namespace

int RunRecode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TRecodeOptions options;
    if (const auto problem = ParseArguments(args, options))
        return UsageError(err, "recode", *problem);

    const std::unique_ptr<TGIFImage> loaded = LoadForCommand(err, "recode", options.In, false);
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

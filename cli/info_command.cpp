#include "cli/info_command.h"

#include "cli/command_arguments.h"
#include "cli/file_info.h"
#include "cli/info_json.h"
#include "cli/info_text.h"
#include "cli/loaded_file.h"

namespace gifimage::cli {

namespace {

const char* const kHelp =
    "Usage: gifimage info [--json] FILE...\n"
    "\n"
    "Shows what each GIF file holds: the logical screen, the global colour table, the\n"
    "background index and the version the file needs; every frame with its position, size,\n"
    "interlacing, local colour table, delay, disposal, transparent colour and loop count; the\n"
    "comments and texts; every warning of the reader, and the error when the file failed to\n"
    "load. A FILE of - reads standard input.\n"
    "\n"
    "Options:\n"
    "  --json      one JSON object per file, each on a line of its own\n"
    "  -h, --help  show this help\n"
    "  --          the arguments after it are files, even when they start with -\n"
    "\n"
    "Exit status: 0 when every file loaded, 1 when one failed to load, 2 for a usage error.\n";

int RunInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TCommandArguments arguments(InfoCommand, {"FILE..."});
    bool json = false;
    arguments.AddFlag("--json", json);
    if (const auto status = arguments.Parse(args, out, err))
        return *status;
    const std::vector<std::string>& files = arguments.Operands();

    int status = exitOk;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const TLoadedFile loaded = LoadGifFile(files[i]);
        const TFileInfo info = DescribeFile(loaded);
        if (json) {
            WriteInfoJson(info, out);
        } else {
            if (i > 0)
                out << '\n';
            WriteInfoText(info, out);
        }
        if (!loaded.Ok)
            status = exitFailure;
    }
    return status;
}

} // namespace

const TCommand InfoCommand = {"info", "show the screen, colour tables, frames and extensions",
                              kHelp, RunInfo};

} // namespace gifimage::cli

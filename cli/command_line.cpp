#include "cli/command_line.h"

#include <iterator>

#include "cli/command.h"
#include "cli/convert_command.h"
#include "cli/diff_command.h"
#include "cli/edit_command.h"
#include "cli/frames_command.h"
#include "cli/info_command.h"
#include "cli/optimize_command.h"
#include "cli/recode_command.h"
#include "cli/render_command.h"
#include "cli/text_table.h"

namespace gifimage::cli {

namespace {

const TCommand* const kCommands[] = {
    &InfoCommand,    &RecodeCommand, &RenderCommand,   &FramesCommand,
    &ConvertCommand, &DiffCommand,   &OptimizeCommand, &EditCommand,
};

const TCommand* FindCommand(const std::string& name) {
    for (const TCommand* command : kCommands)
        if (name == command->Name)
            return command;
    return nullptr;
}

bool IsHelpOption(const std::string& arg) {
    return arg == "-h" || arg == "--help";
}

void PrintUsage(std::ostream& out) {
    out << "Usage: gifimage COMMAND [OPTIONS] FILE...\n"
           "\n"
           "Commands:\n";
    TTextTable commands;
    for (const TCommand* command : kCommands)
        commands.AddRow({command->Name, command->Summary});
    commands.Print(out, "  ");
    out << "\n"
           "Options:\n"
           "  -h, --help  show this help, or a command's help after its name\n"
           "  --version   show the version\n"
           "\n"
           "Exit status: 0 when every file loaded, 1 when one failed to load, 2 for a usage\n"
           "error.\n";
}

} // namespace

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintUsage(err);
        return exitUsage;
    }
    const std::string& name = args.front();
    if (IsHelpOption(name) || name == "help") {
        PrintUsage(out);
        return exitOk;
    }
    if (name == "--version") {
        out << "gifimage " << GIFIMAGE_VERSION << '\n';
        return exitOk;
    }
    const TCommand* command = FindCommand(name);
    if (command == nullptr) {
        err << "gifimage: unknown " << (name.starts_with("-") ? "option" : "command") << " '"
            << name << "' (see 'gifimage --help')\n";
        return exitUsage;
    }
    const std::vector<std::string> rest(std::next(args.begin()), args.end());
    return RunCommand(*command, rest, out, err);
}

} // namespace gifimage::cli

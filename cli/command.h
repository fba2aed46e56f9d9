#pragma once
// A command of the `gifimage` program. Each command lives in a file of its own and is listed
// once in the table of command_line.cpp, which dispatches to it by name.

#include <ostream>
#include <string>
#include <vector>

namespace gifimage::cli {

// Exit statuses shared by every command.
inline constexpr int exitOk = 0;
// An input could not be read (or the output could not be written).
inline constexpr int exitFailure = 1;
// Unknown command or option, or a missing argument.
inline constexpr int exitUsage = 2;

struct TCommand {
    const char* Name;
    // One line for the program's usage text.
    const char* Summary;
    // The command's --help text.
    const char* Help;
    // Gets the arguments after the command's name; --help has been dealt with.
    int (*Run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Writes the one-line message of a usage error to err and returns exitUsage.
int UsageError(std::ostream& err, const std::string& command, const std::string& message);

} // namespace gifimage::cli

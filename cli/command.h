#pragma once
// A command of the `gifimage` program. Each command lives in a file of its own and is listed
// once in the table of command_line.cpp, which dispatches to it by name.

#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/exceptions.h"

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
    // Gets the arguments after the command's name and parses them with TCommandArguments.
    int (*Run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Runs the command with its arguments. Memory that runs out anywhere in it is reported as
// "gifimage NAME: Out of memory" with exitFailure, the same for every command, instead of
// ending the program.
int RunCommand(const TCommand& command, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err);

// Where a command tells what it wrote: out, unless the file itself went to standard output
// (an OUT of "-"), which the report would spoil; then err.
std::ostream& ReportStream(const std::string& outFile, std::ostream& out, std::ostream& err);

// Writes the one-line message of a usage error to err and returns exitUsage.
int UsageError(std::ostream& err, const std::string& command, const std::string& message);

// Writes "gifimage COMMAND: FILE: MESSAGE" to err.
void ReportFileProblem(std::ostream& err, const std::string& command, const std::string& file,
                       const std::string& message);

// Runs step; when it raises, reports what went wrong with file and answers false.
template <typename Step>
bool AttemptFileStep(std::ostream& err, const std::string& command, const std::string& file,
                     Step step) {
    try {
        step();
        return true;
    } catch (const std::bad_alloc&) {
        ReportFileProblem(err, command, file, host::EOutOfMemory().Message());
    } catch (const std::exception& error) {
        ReportFileProblem(err, command, file, error.what());
    }
    return false;
}

} // namespace gifimage::cli

#include "cli/command.h"

namespace gifimage::cli {

int RunCommand(const TCommand& command, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err) {
    try {
        return command.Run(args, out, err);
    } catch (const std::bad_alloc&) {
        err << "gifimage " << command.Name << ": " << host::EOutOfMemory().Message() << "\n";
        return exitFailure;
    }
}

std::ostream& ReportStream(const std::string& outFile, std::ostream& out, std::ostream& err) {
    return outFile == "-" ? err : out;
}

int UsageError(std::ostream& err, const std::string& command, const std::string& message) {
    err << "gifimage " << command << ": " << message << " (see 'gifimage " << command
        << " --help')\n";
    return exitUsage;
}

void ReportFileProblem(std::ostream& err, const std::string& command, const std::string& file,
                       const std::string& message) {
    err << "gifimage " << command << ": " << file << ": " << message << "\n";
}

} // namespace gifimage::cli

#include "cli/command.h"

namespace gifimage::cli {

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

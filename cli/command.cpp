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

std::optional<std::string> TakeInAndOut(const std::vector<std::string>& files,
                                        const std::string& inName, const std::string& outName,
                                        std::string& in, std::string& out) {
    if (files.size() < 2)
        return files.empty() ? "missing " + inName + " and " + outName : "missing " + outName;
    if (files.size() > 2)
        return "too many arguments: one " + inName + " and one " + outName;
    in = files[0];
    out = files[1];
    return std::nullopt;
}

} // namespace gifimage::cli

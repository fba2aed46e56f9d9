#include "cli/lossy_argument.h"

#include "cli/command.h"
#include "cli/reduction_arguments.h"

namespace gifimage::cli {

std::vector<std::string> WithLossyDefault(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    bool options = true;
    for (const std::string& arg : args) {
        options = options && arg != "--";
        words.push_back(options && arg == "--lossy" ? "--lossy=" + std::to_string(kDefaultLossy)
                                                    : arg);
    }
    return words;
}

std::optional<int> ParseLossy(std::ostream& err, const std::string& command,
                              const std::string& value, int& threshold) {
    if (value.empty()) {
        threshold = 0;
        return std::nullopt;
    }
    const auto number = NumberInRange(value, 0, 200);
    if (!number)
        return UsageError(err, command, "bad value '" + value + "' for --lossy (0 to 200)");
    threshold = *number;
    return std::nullopt;
}

} // namespace gifimage::cli

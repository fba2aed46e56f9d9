#pragma once
// The `gifimage` program without its process: picks the command named by the first argument
// and runs it with the rest. Tests call it with string streams.

#include <ostream>
#include <string>
#include <vector>

namespace gifimage::cli {

// args are the program's arguments without the program name. Returns the exit status.
int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace gifimage::cli

#pragma once
// The programs an end-to-end test runs: commands whose output it reads (xdotool, xwininfo,
// import) and programs that run beside it (the X server, the calendar), each started with the
// test's environment plus a few variables of its own.

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace e2e {

// Variables set for a child on top of the test's own environment.
using Environment = std::vector<std::pair<std::string, std::string>>;

struct CommandResult {
    int ExitCode = -1; // -1 when the command could not run or was stopped at its time limit
    std::string Output;
};

// Runs a command to its end, at most for the given time, and answers what it wrote to its
// standard output.
CommandResult Run(const std::vector<std::string>& command, const Environment& environment,
                  std::chrono::milliseconds limit = std::chrono::seconds(30));

// A program running beside the test. Destroying the object ends the program if it still runs.
class Process {
public:
    // passFd, when given, becomes the child's descriptor 3; outputFd its standard output and
    // errorFd its standard error.
    Process(const std::vector<std::string>& command, const Environment& environment,
            int passFd = -1, int outputFd = -1, int errorFd = -1);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Pid() const { return Pid_; }
    // The exit status once the program has ended within the given time; -1 for a program
    // ended by a signal.
    std::optional<int> Wait(std::chrono::milliseconds limit);
    // Asks the programs it started to end, then the program and the rest of its process
    // group, then ends them by force if they do not within a few seconds.
    void Stop();

private:
    std::vector<pid_t> Children() const;

    pid_t Pid_ = -1;
    std::optional<int> ExitCode_;
};

} // namespace e2e

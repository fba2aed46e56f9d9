#include "tests/app/e2e/process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The test's environment with the given variables replaced or added, as "NAME=value" strings.
std::vector<std::string> MergedEnvironment(const Environment& environment) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        const std::string name = variable.substr(0, variable.find('='));
        bool replaced = false;
        for (const auto& [key, value] : environment)
            replaced = replaced || key == name;
        if (!replaced)
            merged.push_back(variable);
    }
    for (const auto& [key, value] : environment)
        merged.push_back(key + "=" + value);
    return merged;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the command; its output goes to outputFd, its errors to errorFd, and passFd becomes its
// descriptor 3 where they are given.
pid_t Spawn(const std::vector<std::string>& command, const Environment& environment, int outputFd,
            int errorFd, int passFd) {
    std::vector<std::string> arguments = command;
    std::vector<std::string> variables = MergedEnvironment(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    if (errorFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errorFd, 2);
    if (passFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, passFd, 3);
    // A process group of its own, so that stopping it reaches what it starts in turn (faketime
    // runs the program it is given as its child).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, arguments[0].c_str(), &actions, &attributes,
                                   Pointers(arguments).data(), Pointers(variables).data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + command[0] + ": " + std::strerror(error));
    return pid;
}

std::optional<int> StatusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

CommandResult Run(const std::vector<std::string>& command, const Environment& environment,
                  std::chrono::milliseconds limit) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return {};
    Process process(command, environment, -1, pipeFds[1]);
    close(pipeFds[1]);
    CommandResult result;
    const auto deadline = Clock::now() + limit;
    char buffer[65536];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd readable{pipeFds[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            break;
        const ssize_t count = read(pipeFds[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        result.Output.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipeFds[0]);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    result.ExitCode = process.Wait(std::max(left, std::chrono::milliseconds(0))).value_or(-1);
    return result;
}

Process::Process(const std::vector<std::string>& command, const Environment& environment,
                 int passFd, int outputFd, int errorFd)
    : Pid_(Spawn(command, environment, outputFd, errorFd, passFd)) {}

Process::~Process() {
    Stop();
}

std::optional<int> Process::Wait(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!ExitCode_) {
        int status = 0;
        const pid_t done = waitpid(Pid_, &status, WNOHANG);
        if (done == Pid_)
            ExitCode_ = StatusOf(status);
        else if (done < 0 && errno != EINTR)
            ExitCode_ = -1;
        else if (Clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ExitCode_;
}

// The processes the program started itself and that still run.
std::vector<pid_t> Process::Children() const {
    const std::string pid = std::to_string(Pid_);
    std::ifstream list("/proc/" + pid + "/task/" + pid + "/children");
    std::vector<pid_t> children;
    for (pid_t child = 0; list >> child;)
        children.push_back(child);
    return children;
}

// The programs it started go first, so that a program that waits for them can end its own way:
// faketime, killed itself, would leave its semaphore and shared memory in /dev/shm, named after
// its process id, and a later faketime that gets the same id would fail to start.
void Process::Stop() {
    if (ExitCode_ || Pid_ < 0)
        return;
    const std::vector<pid_t> children = Children();
    for (const pid_t child : children)
        kill(child, SIGTERM);
    if (!children.empty() && Wait(std::chrono::seconds(2)))
        return;
    kill(-Pid_, SIGTERM);
    if (!Wait(std::chrono::seconds(5))) {
        kill(-Pid_, SIGKILL);
        Wait(std::chrono::seconds(5));
    }
}

} // namespace e2e

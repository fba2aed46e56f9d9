#include "tests/cli/cli_runner.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace clitest {

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("running gifimage: ") + what);
}

} // namespace

ProgramArgv::ProgramArgv(const std::vector<std::string>& args) : Words_{GIFIMAGE_CLI_PROGRAM} {
    Words_.insert(Words_.end(), args.begin(), args.end());
    for (std::string& word : Words_)
        Pointers_.push_back(word.data());
    Pointers_.push_back(nullptr);
}

CliRun RunGifimage(const std::vector<std::string>& args, const std::string* input) {
    const ScratchDir dir;
    const std::string outPath = dir.Path("stdout");
    const std::string errPath = dir.Path("stderr");
    int pipeFds[2];
    Check(::pipe(pipeFds) == 0, "pipe");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const ProgramArgv argv(args);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.Argv()[0], &actions, nullptr, argv.Argv(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    // A program that exits without reading its input closes the pipe: the write then fails
    // instead of ending the test process, and what the program printed is what is checked.
    ::signal(SIGPIPE, SIG_IGN);
    if (spawned == 0 && input != nullptr) {
        [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], input->data(), input->size());
    }
    ::close(pipeFds[1]);
    Check(spawned == 0, "spawn");

    int status = 0;
    Check(::waitpid(pid, &status, 0) == pid, "wait");
    CliRun run;
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.Out = ReadText(outPath);
    run.Err = ReadText(errPath);
    return run;
}

CliRun RunGifimageOnTerminal(const std::vector<std::string>& args) {
    const ScratchDir dir;
    const std::string outPath = dir.Path("stdout");
    int terminal = -1, side = -1;
    Check(::openpty(&terminal, &side, nullptr, nullptr, nullptr) == 0, "openpty");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, side, 2);
    posix_spawn_file_actions_addclose(&actions, side);
    posix_spawn_file_actions_addclose(&actions, terminal);
    const ProgramArgv argv(args);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.Argv()[0], &actions, nullptr, argv.Argv(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(side);
    CliRun run;
    // The terminal is read while the program writes, so that it never waits for room; the
    // read fails once the program has closed its side.
    char chunk[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(terminal, chunk, sizeof chunk)) > 0;)
        run.Err.append(chunk, static_cast<std::size_t>(n));
    ::close(terminal);
    Check(spawned == 0, "spawn");
    int status = 0;
    Check(::waitpid(pid, &status, 0) == pid, "wait");
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.Out = ReadText(outPath);
    return run;
}

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gifimage-cli-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "mkdtemp");
    Dir_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(Dir_, ignored);
}

std::string ScratchDir::Write(const std::string& name,
                              const std::vector<std::uint8_t>& bytes) const {
    const std::string path = Path(name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace clitest

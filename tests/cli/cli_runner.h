#pragma once
// Runs the built gifimage program as a user would, and files for it to read.

#include <cstdint>
#include <string>
#include <vector>

namespace clitest {

struct CliRun {
    // The exit status, or 128 + the signal that ended the program.
    int Status = -1;
    std::string Out;
    std::string Err;
};

// The built program's path followed by the arguments, as the argv an exec call takes.
class ProgramArgv {
public:
    explicit ProgramArgv(const std::vector<std::string>& args);
    ProgramArgv(const ProgramArgv&) = delete;
    ProgramArgv& operator=(const ProgramArgv&) = delete;
    char* const* Argv() const { return Pointers_.data(); }

private:
    std::vector<std::string> Words_;
    std::vector<char*> Pointers_;
};

// Runs the program with the arguments; input, when given, is its standard input through a
// pipe (keep it below the pipe's 64 KiB so that the write cannot block).
CliRun RunGifimage(const std::vector<std::string>& args, const std::string* input = nullptr);

// Runs the program with standard error on a terminal of its own (a pseudo-terminal), as a
// user at a terminal sees it; Err is what the terminal got. Standard input is empty.
CliRun RunGifimageOnTerminal(const std::vector<std::string>& args);

// A fresh directory for one test's files, removed when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Writes the bytes to a file of that name in the directory and returns its path.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    std::string Path(const std::string& name) const { return Dir_ + "/" + name; }

private:
    std::string Dir_;
};

} // namespace clitest

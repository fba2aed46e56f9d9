// The gifimage program: the library's reading (and later its other tools) for people at a
// terminal and for scripts.

#include <iostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_line.h"
#include "gif/platform/library_startup.h"

int main(int argc, char** argv) {
    const gifimage::TGIFImageLibrary library;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = gifimage::cli::RunCommandLine(args, std::cout, std::cerr);
    // A report that did not reach its reader (a full disk, a closed pipe) is no success.
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "gifimage: cannot write the output\n";
        return gifimage::cli::exitFailure;
    }
    return status;
}

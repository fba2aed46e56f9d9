#include "cli/progress_line.h"

#include <unistd.h>

#include <iostream>

namespace gifimage::cli {

TProgressLine::TProgressLine(std::ostream& err)
    : Err_(err), Enabled_(&err == &std::cerr && isatty(STDERR_FILENO) != 0) {}

TProgressLine::~TProgressLine() {
    Clear();
}

void TProgressLine::Show(const std::string& text) {
    if (!Enabled_)
        return;
    // Spaces cover what a longer line before left.
    Err_ << '\r' << text << std::string(Shown_ > text.size() ? Shown_ - text.size() : 0, ' ')
         << std::flush;
    Shown_ = text.size();
}

void TProgressLine::Clear() {
    if (!Enabled_ || Shown_ == 0)
        return;
    Err_ << '\r' << std::string(Shown_, ' ') << '\r' << std::flush;
    Shown_ = 0;
}

} // namespace gifimage::cli

#pragma once
// TProgressLine: one line on standard error that a long command rewrites as it goes
// ("gifimage convert: b.png (2 of 3): Converting... 40%"), and clears when it is done. It shows
// only when standard error is a terminal: logs and pipes get no progress.

#include <ostream>
#include <string>

namespace gifimage::cli {

class TProgressLine {
public:
    // Shows on err only when err is the process's standard error and that is a terminal.
    explicit TProgressLine(std::ostream& err);
    ~TProgressLine();
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    void Show(const std::string& text);
    // Clears the line, so that later messages start on a clean one.
    void Clear();

private:
    std::ostream& Err_;
    bool Enabled_;
    std::size_t Shown_ = 0;
};

} // namespace gifimage::cli

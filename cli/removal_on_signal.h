#pragma once
// A file that a fatal signal (Ctrl-C, a hang-up, SIGTERM, SIGXFSZ under a file-size limit)
// must not leave behind: while a TRemovalOnSignal watches it, such a signal removes the file
// and then ends the program as the signal would have. Signals the program ignores (nohup)
// stay ignored. One file at a time.

#include <string>

namespace gifimage::cli {

class TRemovalOnSignal {
public:
    TRemovalOnSignal();
    // Watches nothing any more.
    ~TRemovalOnSignal();
    TRemovalOnSignal(const TRemovalOnSignal&) = delete;
    TRemovalOnSignal& operator=(const TRemovalOnSignal&) = delete;

    void Watch(const std::string& path);
};

} // namespace gifimage::cli

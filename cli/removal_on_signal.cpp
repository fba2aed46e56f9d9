#include "cli/removal_on_signal.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace gifimage::cli {

namespace {

const int kFatalSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXFSZ, SIGPIPE};

// What the handler may touch: a fixed buffer and a flag, set before and cleared after the file
// is in danger.
char PendingPath[PATH_MAX];
volatile sig_atomic_t Armed = 0;

void RemoveAndDie(int signal) {
    if (Armed)
        ::unlink(PendingPath);
    // The program ends as the signal would have ended it, status and core included.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void InstallOnce() {
    static const bool installed = [] {
        for (const int signal : kFatalSignals) {
            struct sigaction old {};
            ::sigaction(signal, nullptr, &old);
            if (old.sa_handler == SIG_IGN)
                continue;
            struct sigaction action {};
            action.sa_handler = RemoveAndDie;
            sigemptyset(&action.sa_mask);
            ::sigaction(signal, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
}

} // namespace

TRemovalOnSignal::TRemovalOnSignal() {
    InstallOnce();
}

TRemovalOnSignal::~TRemovalOnSignal() {
    Armed = 0;
}

void TRemovalOnSignal::Watch(const std::string& path) {
    Armed = 0;
    std::strncpy(PendingPath, path.c_str(), sizeof PendingPath - 1);
    Armed = 1;
}

} // namespace gifimage::cli

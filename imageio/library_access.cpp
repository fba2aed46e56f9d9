#include "imageio/library_access.h"

#include "gif/platform/library_startup.h"

namespace gifimage::imageio {

namespace {

std::mutex& LibraryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::mutex& StartedLibrary() {
    static std::once_flag started;
    std::call_once(started, [] { GIFImageStartup(); });
    return LibraryMutex();
}

} // namespace

TLibraryAccess::TLibraryAccess() : Lock_(StartedLibrary()) {}

} // namespace gifimage::imageio

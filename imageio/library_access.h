#pragma once
// The library as the modules of desktop frameworks use it. The framework may call them on any
// of its threads, but the library has one clock for the process and its painter one main
// thread, so its work here is done one call at a time. The library is started on first use and
// lives as long as the process, since the framework gives no moment at which shutting it down
// would be safe.

#include <mutex>

namespace gifimage::imageio {

class TLibraryAccess {
public:
    TLibraryAccess();
    TLibraryAccess(const TLibraryAccess&) = delete;
    TLibraryAccess& operator=(const TLibraryAccess&) = delete;

private:
    std::lock_guard<std::mutex> Lock_;
};

} // namespace gifimage::imageio

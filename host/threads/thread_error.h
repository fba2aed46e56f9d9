#pragma once

#include "host/core/exceptions.h"

namespace host {

// Misuse of the thread layer: waiting for a thread that cannot be waited for, running the main
// thread's queue on another thread, installing a clock while threads run, a thread that the
// system cannot create.
class EThread : public Exception {
    using Exception::Exception;
};

} // namespace host

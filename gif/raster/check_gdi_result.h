#pragma once
// The drawing layer answers 0 when it cannot make a drawing object (a context, a bitmap, a
// palette). CheckGdiResult turns that answer into an error at the place that needed the object,
// so that no caller goes on drawing with a missing one.

#include "host/core/exceptions.h"

namespace gifimage {

// Raises EOutOfResources; the drawing layer keeps no error code of its own, so the message is
// always the platform's "Systemressourcen erschöpft.".
[[noreturn]] void RaiseOutOfResources();

template <class Handle> Handle CheckGdiResult(Handle value) {
    if (value == 0)
        RaiseOutOfResources();
    return value;
}

} // namespace gifimage

#pragma once

#include <string>

#include "host/core/exceptions.h"

namespace gifimage {

// Every error the library detects itself is a GIFException with a text of the catalogue.
class GIFException : public host::EInvalidGraphic {
public:
    using host::EInvalidGraphic::EInvalidGraphic;
};

[[noreturn]] inline void RaiseGIFError(const std::string& message) {
    throw GIFException(message);
}

} // namespace gifimage

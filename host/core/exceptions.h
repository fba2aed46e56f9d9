#pragma once
// The platform's exception classes. Every error of the platform and of the library is an
// Exception carrying a human-readable message; the class tells callers what kind of error it is.

#include <stdexcept>
#include <string>

namespace host {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// Silent abort: raised by a handler (for example a progress handler) to stop an operation
// without an error report.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
    explicit EAbort(const std::string& message) : Exception(message) {}
};

class EConvertError : public Exception {
    using Exception::Exception;
};

class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") {}
    explicit EOutOfMemory(const std::string& message) : Exception(message) {}
};

// Raised when a system resource (a drawing object, a handle) cannot be had.
class EOutOfResources : public EOutOfMemory {
public:
    EOutOfResources() : EOutOfMemory("Systemressourcen erschöpft.") {}
    explicit EOutOfResources(const std::string& message) : EOutOfMemory(message) {}
};

class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

class EInvalidGraphicOperation : public Exception {
    using Exception::Exception;
};

// A list index outside 0 .. Count-1.
class EListError : public Exception {
public:
    explicit EListError(int index);
    using Exception::Exception;
};

class EStreamError : public Exception {
    using Exception::Exception;
};

class EReadError : public EStreamError {
public:
    EReadError() : EStreamError("Stream read error") {}
};

class EWriteError : public EStreamError {
public:
    EWriteError() : EStreamError("Stream write error") {}
};

class EFOpenError : public EStreamError {
    using EStreamError::EStreamError;
};

class EFCreateError : public EStreamError {
    using EStreamError::EStreamError;
};

class EResNotFound : public Exception {
    using Exception::Exception;
};

} // namespace host

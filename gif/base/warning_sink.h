#pragma once
// TGIFWarningSink: where the parts of a GIF document send the warnings they find while they
// read. Each part is given its sink when it is made (the image, for everything it holds), so a
// part needs to know nothing of what is above it to report.

#include <cstdint>
#include <string>

#include "host/core/object.h"

namespace gifimage {

class TGIFWarningSink {
public:
    // sender: the part that found the problem; severity: always 1; message: the catalogue text.
    virtual void ReportWarning(host::TObject* sender, std::uint8_t severity,
                               const std::string& message) = 0;

protected:
    ~TGIFWarningSink() = default;
};

} // namespace gifimage

#include "gif/raster/check_gdi_result.h"

#include "gif/base/messages.h"

namespace gifimage {

void RaiseOutOfResources() {
    throw host::EOutOfResources(messages::sOutOfResources);
}

} // namespace gifimage

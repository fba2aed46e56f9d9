#include "gif/render/check_gdi_result.h"

#include "gif/model/messages.h"

namespace gifimage {

void RaiseOutOfResources() {
    throw host::EOutOfResources(messages::sOutOfResources);
}

} // namespace gifimage

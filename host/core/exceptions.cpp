#include "host/core/exceptions.h"

namespace host {

EListError::EListError(int index)
    : Exception("List index out of bounds (" + std::to_string(index) + ")") {}

} // namespace host

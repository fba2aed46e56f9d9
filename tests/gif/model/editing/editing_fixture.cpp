#include "tests/gif/model/editing/editing_fixture.h"

#include "gif/model/optimizing/optimization_levels.h"
#include "tests/support/image_loading.h"

namespace editingtest {

using namespace testsupport;

std::unique_ptr<gifimage::TGIFImage> Loaded(const Bytes& bytes) {
    auto image = std::make_unique<gifimage::TGIFImage>();
    Load(*image, bytes);
    return image;
}

Bytes Saved(gifimage::TGIFImage& image) {
    return gifimage::EncodedBytes(image);
}

} // namespace editingtest

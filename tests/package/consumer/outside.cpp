// A program outside the project, built once with what pkg-config says of the package and once
// with its CMake files.
#include <cstdio>

#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/platform/library_startup.h"

int main(int, char** argv) {
    gifimage::TGIFImageLibrary library;
    gifimage::TGIFImage image;
    image.LoadFromFile(argv[1]);
    std::printf("%d x %d, %d frames\n", image.Width(), image.Height(), image.Frames().ItemCount());
}

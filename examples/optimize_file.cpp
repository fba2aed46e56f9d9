// Writes a GIF file again, smaller, showing exactly the same animation; warnings of the
// reader are printed, as nothing else keeps them.
#include <cstdio>

#include "gif/model/facade/image.h"
#include "gif/model/optimizing/optimization_levels.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: optimize_file IN.gif OUT.gif\n");
        return 2;
    }
    gifimage::TGIFImage image;
    image.OnGIFWarning = [](host::TObject*, std::uint8_t, const std::string& message) {
        std::fprintf(stderr, "warning: %s\n", message.c_str());
    };
    try {
        image.LoadFromFile(argv[1]);
        const std::size_t before = gifimage::EncodedBytes(image).size();
        gifimage::OptimizeAtLevel(image, 2); // 1 to 3; no level makes the file larger
        image.SaveToFile(argv[2]);
        std::printf("%zu bytes -> %zu bytes\n", before, gifimage::EncodedBytes(image).size());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

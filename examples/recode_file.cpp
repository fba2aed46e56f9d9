#include <cstdio>

#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    gifimage::TGIFImage image;
    image.OnGIFWarning = [](host::TObject*, std::uint8_t, const std::string& message) {
        std::fprintf(stderr, "warning: %s\n", message.c_str());
    };
    try {
        image.LoadFromFile(argv[1]);
        std::printf("%d x %d, %d frames\n", image.Width(), image.Height(),
                    image.Frames().ItemCount());
        image.SetEncoding(gifimage::encRunLength);
        image.SaveToFile(argv[2]);
    } catch (const host::Exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

#include "tests/support/pictures.h"

#include <cmath>

namespace testsupport {

std::unique_ptr<host::TBitmap> TrueColorBitmap(int width, int height,
                                               const std::function<host::TColor(int, int)>& color) {
    auto bitmap = std::make_unique<host::TBitmap>();
    bitmap->SetPixelFormat(host::pf24bit);
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bitmap->ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const host::TColor c = color(x, y);
            row[3 * x] = static_cast<std::uint8_t>(c >> 16);
            row[3 * x + 1] = static_cast<std::uint8_t>(c >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(c);
        }
    }
    return bitmap;
}

std::vector<std::uint8_t> RgbPixels(const host::TBitmap& bitmap) {
    host::TBitmap copy;
    copy.Assign(&bitmap);
    copy.SetPixelFormat(host::pf24bit);
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < copy.Height(); ++y) {
        const std::uint8_t* row = copy.ScanLine(y);
        for (int x = 0; x < copy.Width(); ++x)
            rgb.insert(rgb.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
    }
    return rgb;
}

double Psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const double d = double(a[i]) - double(b[i]);
        sum += d * d;
    }
    if (sum == 0 || a.empty())
        return 99;
    return 10 * std::log10(255.0 * 255.0 * double(a.size()) / sum);
}

} // namespace testsupport

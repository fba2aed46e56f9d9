#pragma once
// True-colour pictures for the benchmarks: BMP reading, binary PPM reading and writing,
// a synthetic photo-like picture and two made like photos of nature, the picture as a row
// reader, the peers that reduce pictures through pipes, and the two scores of a reduced
// picture (PSNR and a structural similarity). Benchmark-only helpers.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gif/color/row_reader.h"
#include "host/graphics/bitmap.h"

namespace benchpictures {

// Rows of blue, green, red, top row first, no padding.
class Picture : public gifimage::TRowReader {
public:
    Picture() = default;
    Picture(int width, int height)
        : Width_(width), Height_(height), Bgr(static_cast<std::size_t>(3 * width * height)) {}
    int Width() const override { return Width_; }
    int Height() const override { return Height_; }
    const std::uint8_t* ScanRow(int row) override { return Bgr.data() + 3 * row * Width_; }
    const std::uint8_t* Row(int row) const { return Bgr.data() + 3 * row * Width_; }
    std::int64_t Pixels() const { return static_cast<std::int64_t>(Width_) * Height_; }
    // Pixel i in row-major order.
    void SetPixel(std::size_t i, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        Bgr[3 * i] = blue;
        Bgr[3 * i + 1] = green;
        Bgr[3 * i + 2] = red;
    }

private:
    int Width_ = 0, Height_ = 0;

public:
    std::vector<std::uint8_t> Bgr;
};

// The picture as a 24-bit bitmap, for the library's own reduction.
inline std::unique_ptr<host::TBitmap> BitmapOf(const Picture& picture) {
    auto bitmap = std::make_unique<host::TBitmap>();
    bitmap->SetPixelFormat(host::pf24bit);
    bitmap->SetSize(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        std::copy_n(picture.Row(y), 3 * picture.Width(), bitmap->ScanLine(y));
    return bitmap;
}

// A BMP file through the graphics layer, as 24-bit rows.
inline Picture ReadBmp(const std::string& path) {
    host::TBitmap bitmap;
    bitmap.LoadFromFile(path);
    bitmap.SetPixelFormat(host::pf24bit);
    Picture picture(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(picture.Bgr.data() + 3 * y * bitmap.Width(), bitmap.ScanLine(y),
                    static_cast<std::size_t>(bitmap.Width()) * 3);
    return picture;
}

inline void WritePpm(const Picture& picture, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.Width() << " " << picture.Height() << "\n255\n";
    std::vector<char> row(static_cast<std::size_t>(3 * picture.Width()));
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* bgr = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            row[3 * x] = static_cast<char>(bgr[3 * x + 2]);
            row[3 * x + 1] = static_cast<char>(bgr[3 * x + 1]);
            row[3 * x + 2] = static_cast<char>(bgr[3 * x]);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
}

// A binary PPM with maxval 255 from a stream (a pipe from another program).
inline Picture ReadPpm(std::FILE* in) {
    int width = 0, height = 0, maxval = 0;
    if (std::fscanf(in, "P6 %d %d %d", &width, &height, &maxval) != 3 || maxval != 255 ||
        width <= 0 || height <= 0 || std::fgetc(in) == EOF)
        throw std::runtime_error("not an 8-bit binary PPM");
    Picture picture(width, height);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(3 * width));
    for (int y = 0; y < height; ++y) {
        if (std::fread(rgb.data(), 1, rgb.size(), in) != rgb.size())
            throw std::runtime_error("truncated PPM");
        std::uint8_t* bgr = picture.Bgr.data() + 3 * y * width;
        for (int x = 0; x < width; ++x) {
            bgr[3 * x] = rgb[3 * x + 2];
            bgr[3 * x + 1] = rgb[3 * x + 1];
            bgr[3 * x + 2] = rgb[3 * x];
        }
    }
    return picture;
}

// Smooth gradients, a few hard-edged shapes and a little noise, like a photo with graphics:
// far more than 256 colours, with both flat and busy areas.
inline Picture SyntheticPicture(int width, int height) {
    Picture picture(width, height);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int jitter = static_cast<int>(noise >> 28) - 8;
            int r = 255 * x / width, g = 255 * y / height, b = 255 - (r + g) / 2;
            const int dx = x - width / 3, dy = y - height / 3;
            if (dx * dx + dy * dy < width * width / 25) { // a disc of its own colour ramp
                r = 230;
                g = 40 + 150 * y / height;
                b = 60;
            }
            if ((x / 128 + y / 128) % 7 == 0) // scattered flat tiles
                r = g = b = 200;
            const auto clamp = [](int v) {
                return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
            };
            std::uint8_t* p = picture.Bgr.data() + 3 * (y * width + x);
            p[0] = clamp(b + jitter);
            p[1] = clamp(g + jitter);
            p[2] = clamp(r + jitter);
        }
    }
    return picture;
}

// Smooth value noise in 0..1 of several octaves, as nature's textures are: large shapes with
// finer detail on top. Lattice values come from a hash of the cell and the seed.
class FractalNoise {
public:
    explicit FractalNoise(std::uint32_t seed) : Seed_(seed) {}
    double At(double x, double y) const {
        double sum = 0, weight = 0, amplitude = 1;
        for (int octave = 0; octave < 6; ++octave, x *= 2, y *= 2, amplitude *= 0.5) {
            sum += amplitude * Smooth(x, y, static_cast<std::uint32_t>(octave));
            weight += amplitude;
        }
        return sum / weight;
    }

private:
    double Lattice(int x, int y, std::uint32_t octave) const {
        std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                          static_cast<std::uint32_t>(y) * 668265263u +
                          (Seed_ + octave) * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<double>((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
    }
    double Smooth(double x, double y, std::uint32_t octave) const {
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const auto fade = [](double t) { return t * t * (3 - 2 * t); };
        const double fx = fade(x - x0), fy = fade(y - y0);
        const double top = Lattice(x0, y0, octave) * (1 - fx) + Lattice(x0 + 1, y0, octave) * fx;
        const double bottom =
            Lattice(x0, y0 + 1, octave) * (1 - fx) + Lattice(x0 + 1, y0 + 1, octave) * fx;
        return top * (1 - fy) + bottom * fy;
    }
    std::uint32_t Seed_;
};

// A picture made like a photo of nature: colours of a ramp chosen by one noise field (the
// scene's regions), lit by a second (shading), with a little film grain. Every pixel differs a
// little from its neighbours, as in a photo, and the colours keep to a few hues.
struct RampColor {
    double Red, Green, Blue;
};
inline Picture NaturePhoto(int width, int height, std::uint32_t seed,
                           const std::vector<RampColor>& ramp) {
    Picture picture(width, height);
    const FractalNoise regions(seed), light(seed + 101);
    std::uint32_t grain = seed;
    const double scale = 4.0 / width;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double where =
                std::clamp(regions.At(x * scale, y * scale) * 1.6 - 0.3, 0.0, 0.999) *
                static_cast<double>(ramp.size() - 1);
            const auto at = static_cast<std::size_t>(where);
            const double t = where - static_cast<double>(at);
            const double shade = 0.55 + 0.7 * light.At(x * scale * 3, y * scale * 3);
            grain = grain * 1664525u + 1013904223u;
            const double noise = static_cast<double>(grain >> 28) - 7.5;
            const auto channel = [&](double a, double b) {
                return static_cast<std::uint8_t>(
                    std::clamp((a * (1 - t) + b * t) * shade + noise, 0.0, 255.0));
            };
            picture.SetPixel(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(x),
                             channel(ramp[at].Red, ramp[at + 1].Red),
                             channel(ramp[at].Green, ramp[at + 1].Green),
                             channel(ramp[at].Blue, ramp[at + 1].Blue));
        }
    }
    return picture;
}

// Two of them: a green and brown landscape under a blue sky, and autumn leaves.
inline Picture LandscapePhoto(int width, int height) {
    return NaturePhoto(
        width, height, 7,
        {{40, 60, 30}, {90, 120, 50}, {150, 140, 90}, {120, 160, 210}, {200, 220, 240}});
}
inline Picture LeavesPhoto(int width, int height) {
    return NaturePhoto(
        width, height, 23,
        {{60, 20, 10}, {170, 50, 20}, {230, 140, 30}, {240, 200, 80}, {110, 130, 40}});
}

// The pipes the peers answer through; a peer that fails is an error.
inline std::FILE* OpenPipe(const std::string& command) {
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("cannot run: " + command);
    return pipe;
}

inline void ClosePipe(std::FILE* pipe, const std::string& command) {
    if (pclose(pipe) != 0)
        throw std::runtime_error("failed: " + command);
}

// ImageMagick on a PPM file, writing a PPM to its standard output: reduced to colors with the
// dither given, or just copied for an empty dither, which measures the process and its files.
inline std::string ImageMagickCommand(const std::string& ppmPath, const std::string& dither,
                                      int colors) {
    // ImageMagick applies -dither only when it stands before -colors.
    std::string command = "convert '" + ppmPath + "'";
    if (!dither.empty())
        command += " -dither " + dither + " -colors " + std::to_string(colors);
    return command + " -depth 8 ppm:-";
}

inline Picture RunImageMagick(const std::string& command) {
    std::FILE* pipe = OpenPipe(command);
    Picture result;
    try {
        result = ReadPpm(pipe);
    } catch (...) {
        pclose(pipe);
        throw;
    }
    ClosePipe(pipe, command);
    return result;
}

// Over all channels; 99 for equal pictures, 0 for pictures of different sizes.
inline double Psnr(const Picture& original, const Picture& reduced) {
    if (original.Bgr.size() != reduced.Bgr.size())
        return 0;
    double squares = 0;
    for (std::size_t i = 0; i < original.Bgr.size(); ++i) {
        const double d = static_cast<double>(original.Bgr[i]) - reduced.Bgr[i];
        squares += d * d;
    }
    const double mse = squares / static_cast<double>(original.Bgr.size());
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The structural similarity of the two pictures' luminance (0.299 R + 0.587 G + 0.114 B):
// the mean over 8 x 8 windows placed every 4 pixels of how alike their means, contrasts and
// patterns are, with the usual constants for 8-bit values. 1 for equal pictures, less the more
// the eye sees a difference; 0 for pictures of different sizes.
inline double LuminanceSsim(const Picture& original, const Picture& reduced) {
    if (original.Bgr.size() != reduced.Bgr.size() || original.Width() < 8 || original.Height() < 8)
        return 0;
    const auto luminance = [](const Picture& picture) {
        std::vector<double> y(static_cast<std::size_t>(picture.Pixels()));
        for (std::size_t i = 0; i < y.size(); ++i)
            y[i] = 0.114 * picture.Bgr[3 * i] + 0.587 * picture.Bgr[3 * i + 1] +
                   0.299 * picture.Bgr[3 * i + 2];
        return y;
    };
    const std::vector<double> a = luminance(original), b = luminance(reduced);
    const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    const auto width = static_cast<std::size_t>(original.Width());
    double sum = 0;
    int windows = 0;
    for (int top = 0; top + 8 <= original.Height(); top += 4) {
        for (int left = 0; left + 8 <= original.Width(); left += 4) {
            double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
            for (int y = top; y < top + 8; ++y) {
                for (int x = left; x < left + 8; ++x) {
                    const std::size_t i =
                        static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
                    sa += a[i];
                    sb += b[i];
                    saa += a[i] * a[i];
                    sbb += b[i] * b[i];
                    sab += a[i] * b[i];
                }
            }
            const double n = 64, ma = sa / n, mb = sb / n;
            const double va = saa / n - ma * ma, vb = sbb / n - mb * mb, cov = sab / n - ma * mb;
            sum +=
                (2 * ma * mb + c1) * (2 * cov + c2) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
            ++windows;
        }
    }
    return sum / windows;
}

} // namespace benchpictures

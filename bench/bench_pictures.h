#pragma once
// True-colour pictures for the benchmarks: BMP reading, binary PPM reading and writing,
// a synthetic photo-like picture, the picture as a row reader, and the peers that reduce
// pictures through pipes with their PSNR. Benchmark-only helpers.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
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

} // namespace benchpictures

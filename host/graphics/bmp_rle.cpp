#include "host/graphics/bmp_rle.h"

#include "host/graphics/bmp_format.h"

namespace host::gdi {

namespace {

class RleReader {
public:
    RleReader(const std::uint8_t* data, std::size_t size, Surface& image)
        : Data_(data), Size_(size), Image_(image), Y_(image.Height() - 1) {}

    void Run() {
        while (Pos_ < Size_ && Y_ >= 0) {
            const std::uint8_t count = Next();
            const std::uint8_t value = Next();
            if (count > 0)
                Repeat(count, value);
            else if (value == 0)
                NewLine();
            else if (value == 1)
                return;
            else if (value == 2)
                Move();
            else
                Literal(value);
        }
    }

private:
    std::uint8_t Next() {
        if (Pos_ >= Size_)
            RaiseBitmapError(kInvalidBitmap, "its compressed pixels end inside a code");
        return Data_[Pos_++];
    }

    void Put(std::uint32_t index) {
        if (X_ < Image_.Width() && Y_ >= 0)
            Image_.SetValue(X_, Y_, index);
        ++X_;
    }

    // The index of pixel i of a byte: the whole byte at 8 bits, its nibbles in turn at 4.
    std::uint32_t Pixel(std::uint8_t byte, int i) const {
        if (Image_.Depth() == 8)
            return byte;
        return (i & 1) ? byte & 0x0F : byte >> 4;
    }

    void Repeat(int count, std::uint8_t value) {
        for (int i = 0; i < count; ++i)
            Put(Pixel(value, i));
    }

    void NewLine() {
        X_ = 0;
        --Y_;
    }

    void Move() {
        X_ += Next();
        Y_ -= Next();
    }

    void Literal(int count) {
        const int perByte = Image_.Depth() == 8 ? 1 : 2;
        const int bytes = (count + perByte - 1) / perByte;
        std::uint8_t byte = 0;
        for (int i = 0; i < count; ++i) {
            if (i % perByte == 0)
                byte = Next();
            Put(Pixel(byte, i));
        }
        if (bytes % 2 != 0)
            Next(); // runs are padded to 16 bits
    }

    const std::uint8_t* Data_;
    std::size_t Size_;
    std::size_t Pos_ = 0;
    Surface& Image_;
    int X_ = 0;
    int Y_;
};

} // namespace

void DecodeRle(const std::uint8_t* data, std::size_t size, Surface& image) {
    RleReader(data, size, image).Run();
}

} // namespace host::gdi

#include "tests/gif/codec/reference_decoder.h"

#include "gif/base/interlace.h"
#include "gif/base/messages.h"

namespace lzwtest {
namespace {

namespace msg = gifimage::messages;

struct TCircular {};

class TReference {
public:
    TReference(const TBytes& bytes, TDecoded& result) : In_(bytes), Result_(result) {}

    std::size_t Position() const { return Pos_; }

    void Run(const TFrame& frame) {
        const std::size_t width = static_cast<std::size_t>(std::max(frame.Width, 0));
        const int height = std::max(frame.Height, 0);
        Result_.Pixels.assign(width * height, frame.Fill);
        if (Pos_ >= In_.size())
            return;
        CodeSize_ = In_[Pos_++];
        if (CodeSize_ > 11) {
            Result_.Error = msg::sBadCodeSize;
            return;
        }
        Clear_ = 1 << CodeSize_;
        try {
            // One value more after the pixels, or after the data ended.
            Fill(frame, width, height);
            NextValue();
            if (!EndMet_)
                SkipRest();
        } catch (const TCircular&) {
            Result_.Error = msg::sDecodeCircular;
        }
    }

private:
    // Fills the rows in stored order until the data ends.
    void Fill(const TFrame& frame, std::size_t width, int height) {
        std::vector<int> rows;
        for (int row = 0; row < height; ++row)
            rows.push_back(row);
        if (frame.Interlaced) {
            rows.clear();
            for (gifimage::TInterlacedRows order(height); !order.AtEnd(); order.Next())
                rows.push_back(order.Row());
        }
        for (int row : rows)
            for (std::size_t x = 0; x < width; ++x) {
                const int value = NextValue();
                if (value < 0)
                    return;
                Result_.Pixels[row * width + x] = static_cast<std::uint8_t>(value);
            }
    }

    int NextValue() {
        if (!Stack_.empty()) {
            const int value = Stack_.back();
            Stack_.pop_back();
            return value;
        }
        return ExpandNextCode();
    }

    int ExpandNextCode() {
        if (EndMet_)
            return -2;
        int code = ReadCode(Width_);
        if (code < 0)
            return code;
        if (code == Clear_) {
            for (int i = 0; i < 4096; ++i) {
                Prefix_[i] = 0;
                Suffix_[i] = i < Clear_ ? i : 0;
            }
            Width_ = CodeSize_ + 1;
            Limit_ = 2 * Clear_;
            Next_ = Clear_ + 2;
            Stack_.clear();
            do
                code = ReadCode(Width_);
            while (code == Clear_);
            if (code < 0)
                return code;
            if (code != Clear_ + 1) {
                First_ = Prev_ = code;
                return code & 0xFF;
            }
        }
        if (code == Clear_ + 1) {
            EndMet_ = true;
            SkipRest();
            return -2;
        }
        const int incoming = code;
        if (code >= Next_) {
            Stack_.push_back(First_);
            code = Prev_;
        }
        for (int steps = 0; code >= Clear_; ++steps) {
            Stack_.push_back(Suffix_[code]);
            if (Prefix_[code] == code || steps == 4096)
                throw TCircular();
            code = Prefix_[code];
        }
        First_ = Suffix_[code];
        Stack_.push_back(First_);
        if (Next_ <= 4095) {
            Prefix_[Next_] = Prev_;
            Suffix_[Next_] = First_;
            ++Next_;
            if (Next_ >= Limit_ && Limit_ <= 4095) {
                Limit_ *= 2;
                ++Width_;
            }
        }
        Prev_ = incoming;
        return NextValue() & 0xFF;
    }

    int ReadCode(int width) {
        if (Primed_) {
            Primed_ = false;
            return Clear_;
        }
        while (Bits_.size() - BitPos_ < static_cast<std::size_t>(width) && LoadSubBlock()) {
        }
        if (Bits_.size() - BitPos_ < static_cast<std::size_t>(width)) {
            if (Terminated_ && BitPos_ == Bits_.size())
                Result_.Warnings.emplace_back(msg::sDecodeTooFewBits);
            BitPos_ = Bits_.size();
            return -1;
        }
        int code = 0;
        for (int bit = 0; bit < width; ++bit)
            code |= Bits_[BitPos_++] << bit;
        return code;
    }

    // Appends the next sub-block's bits; false at the terminator or the end of the input. A
    // sub-block cut short warns, also one that is only skipped.
    bool LoadSubBlock() {
        if (Terminated_ || Pos_ >= In_.size())
            return false;
        const std::size_t length = In_[Pos_++];
        if (length == 0) {
            Terminated_ = true;
            return false;
        }
        if (length > In_.size() - Pos_)
            Result_.Warnings.emplace_back(msg::sOutOfData);
        const std::size_t end = std::min(In_.size(), Pos_ + length);
        for (; Pos_ < end; ++Pos_)
            for (int bit = 0; bit < 8; ++bit)
                Bits_.push_back((In_[Pos_] >> bit) & 1);
        return true;
    }

    void SkipRest() {
        while (LoadSubBlock()) {
        }
    }

    const TBytes& In_;
    TDecoded& Result_;
    std::size_t Pos_ = 0;
    std::vector<int> Bits_;
    std::size_t BitPos_ = 0;
    bool Primed_ = true;
    bool Terminated_ = false;
    bool EndMet_ = false;
    int CodeSize_ = 0, Clear_ = 0, Width_ = 0, Limit_ = 0, Next_ = 0, First_ = 0, Prev_ = 0;
    int Prefix_[4096] = {};
    int Suffix_[4096] = {};
    std::vector<int> Stack_;
};

} // namespace

TDecoded ReferenceDecode(const TBytes& bytes, const TFrame& frame) {
    TDecoded result;
    TReference reference(bytes, result);
    reference.Run(frame);
    result.Position = static_cast<std::int64_t>(reference.Position());
    return result;
}

} // namespace lzwtest

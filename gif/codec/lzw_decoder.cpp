#include "gif/codec/lzw_decoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>

#include "gif/base/gif_exception.h"
#include "gif/base/interlace.h"
#include "gif/base/messages.h"
#include "gif/codec/thread_spare.h"

namespace gifimage {

namespace {

using TWarn = std::function<void(const char* message)>;

// Codes are at most 12 bits wide, so the string table has 4096 entries.
constexpr int kTableSize = 4096;
// The largest minimum code size whose clear and end codes still fit the table.
constexpr int kMaxCodeSize = 11;
// A string followed through the table: at most one byte per entry (more means a loop), the
// root's, and the one that a code beyond the defined entries appends.
constexpr int kStackSize = 2 * kTableSize;
// Strings are copied in blocks of this many bytes, so a copy may write up to kBlock - 1 bytes
// past the string's end; the fast path keeps that much room.
constexpr std::size_t kBlock = 16;

void Warn(const TWarn& warn, const char* message) {
    if (warn)
        warn(message);
}

// Eight bytes as a little-endian word: the first byte holds the lowest bits.
std::uint64_t LoadWord(const std::uint8_t* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// Copies a string of earlier output (src + length <= dst) in whole blocks, each loaded before it
// is stored. Every byte of the string lies before dst, so none is overwritten before it is read;
// the bytes written past the string are overwritten by the strings that follow.
void CopyBlocks(std::uint8_t* dst, const std::uint8_t* src, std::size_t length) {
    const std::uint8_t* const end = dst + length;
    do {
        std::uint8_t block[kBlock];
        std::memcpy(block, src, kBlock);
        std::memcpy(dst, block, kBlock);
        src += kBlock;
        dst += kBlock;
    } while (dst < end);
}

// The bits of the current sub-block not taken yet, the next one lowest. Bits above Count are
// zero or hold the bytes at Next, which a top-up puts there again.
struct TBitCursor {
    std::uint64_t Bits = 0;
    int Count = 0;
    const std::uint8_t* Next = nullptr;
    const std::uint8_t* End = nullptr;

    // Moves as many whole bytes of the sub-block into Bits as fit. Called with fewer bits held
    // than a code has, at most 11.
    void TopUp() {
        if (End - Next >= 8) {
            Bits |= LoadWord(Next) << Count;
            const int taken = (63 - Count) / 8;
            Next += taken;
            Count += 8 * taken;
            return;
        }
        while (Count <= 56 && Next < End) {
            Bits |= std::uint64_t{*Next++} << Count;
            Count += 8;
        }
    }

    int Peek(int width) const { return static_cast<int>(Bits & ((std::uint64_t{1} << width) - 1)); }

    void Skip(int width) {
        Bits >>= width;
        Count -= width;
    }
};

// Reads the coded data: data sub-blocks (a length byte of 1 to 255, that many bytes, a zero
// length byte at the end) whose bytes form one bit stream, codes packed least significant bit
// first across byte and sub-block boundaries. A sub-block is read only when its bits are needed,
// and nothing is read past the terminator.
class TCodeReader {
public:
    TCodeReader(host::TStream& stream, const TWarn& warn) : Stream_(stream), Warn_(warn) {
        Cursor_.Next = Cursor_.End = Block_;
    }

    // The next code of width bits, or -1 when the data has run out.
    int Read(int width) {
        if (Cursor_.Count < width && !Refill(width))
            return RunOut();
        const int code = Cursor_.Peek(width);
        Cursor_.Skip(width);
        return code;
    }

    // The bits at hand, for a loop that takes codes itself while the current sub-block lasts.
    TBitCursor& Cursor() { return Cursor_; }

    // Reads the remaining sub-blocks through the terminator without using them.
    void SkipRest();

private:
    bool Refill(int width);
    bool ReadBlock();
    int RunOut();

    host::TStream& Stream_;
    const TWarn& Warn_;
    TBitCursor Cursor_;
    // The current sub-block's data; the length byte of the next sub-block is read along with it.
    std::uint8_t Block_[256] = {};
    int NextLength_ = -1;
    bool Truncated_ = false;
    bool TerminatorRead_ = false;
    bool StreamEnded_ = false;
};

bool TCodeReader::Refill(int width) {
    for (;;) {
        Cursor_.TopUp();
        if (Cursor_.Count >= width)
            return true;
        if (!ReadBlock())
            return false;
        if (Truncated_)
            Warn(Warn_, messages::sOutOfData);
    }
}

// Reads the next sub-block; false at the terminator or at the stream's end.
bool TCodeReader::ReadBlock() {
    if (TerminatorRead_ || StreamEnded_)
        return false;
    int length = NextLength_;
    NextLength_ = -1;
    if (length < 0) {
        std::uint8_t byte = 0;
        if (Stream_.Read(&byte, 1) != 1) {
            StreamEnded_ = true;
            return false;
        }
        length = byte;
    }
    if (length == 0) {
        TerminatorRead_ = true;
        return false;
    }
    const auto got =
        static_cast<int>(std::clamp<std::int64_t>(Stream_.Read(Block_, length + 1), 0, length + 1));
    // A length beyond the end of the stream: the bytes that are there are still decoded.
    Truncated_ = got < length;
    if (got > length)
        NextLength_ = Block_[length];
    else
        StreamEnded_ = true;
    Cursor_.Next = Block_;
    Cursor_.End = Block_ + std::min(got, length);
    return true;
}

int TCodeReader::RunOut() {
    // Codes asked for after the terminator once its bits are used up: the data ended before
    // its end code.
    if (TerminatorRead_ && Cursor_.Count == 0)
        Warn(Warn_, messages::sDecodeTooFewBits);
    // A code cut short by the end of the data is dropped, not completed with bits that are not
    // part of it.
    Cursor_.Bits = 0;
    Cursor_.Count = 0;
    return -1;
}

void TCodeReader::SkipRest() {
    // A sub-block cut short after the end code loses no pixel, but the file is damaged all
    // the same: say so, as for data cut short before it.
    while (ReadBlock())
        if (Truncated_)
            Warn(Warn_, messages::sOutOfData);
    Cursor_ = TBitCursor{0, 0, Block_, Block_};
}

// Where a string stands and how long it is: in the output for entries, in kRoots for roots. A frame
// holds at most 65535 x 65535 pixels, which 32 bits count.
struct TPlace {
    std::uint32_t Start;
    std::uint32_t Length;
};

// The length given to the clear and end codes, so that the fast loop's room check turns them away.
constexpr std::uint32_t kNoString = 0xFFFFFFFF;

// The roots as strings, each the low 8 bits of its code, with bytes for a block copy past the
// last one.
constexpr std::array<std::uint8_t, kTableSize / 2 + kBlock> kRoots = [] {
    std::array<std::uint8_t, kTableSize / 2 + kBlock> roots{};
    for (std::size_t i = 0; i < roots.size(); ++i)
        roots[i] = static_cast<std::uint8_t>(i);
    return roots;
}();

// The string table. An entry is a string: the string of its prefix entry followed by one byte.
// Roots (codes below the clear code) are one byte each, the low 8 bits of the code.
struct TStringTable {
    std::uint16_t Prefix[kTableSize];
    std::uint8_t Suffix[kTableSize];
    // One more than the codes: while the fast loop runs, the next free entry's slot holds the
    // string it will get (the previous string and one byte more), also when the table is full.
    TPlace Place[kTableSize + 1];
    // A string followed through the prefixes, built backwards from the end.
    std::uint8_t Stack[kStackSize];
    // The minimum code size whose roots, clear and end code the low entries hold, -1 before the
    // first decoding. Decoding writes only entries past the end code, so frames of one code size
    // after another find them ready.
    int RootsCodeSize = -1;

    // Roots, the clear and the end code have prefix 0; a root's suffix is itself and its string
    // its own byte. The other entries keep what an earlier decoding left: each is defined
    // before it is read, or, once damaged data names one early, set to 0 first.
    void PrepareRoots(int codeSize) {
        if (RootsCodeSize == codeSize)
            return;
        const int clear = 1 << codeSize;
        for (int code = 0; code < clear + 2; ++code) {
            Prefix[code] = 0;
            Suffix[code] = code < clear ? kRoots[static_cast<std::size_t>(code)] : 0;
        }
        for (int root = 0; root < clear; ++root)
            Place[root] = {static_cast<std::uint32_t>(root), 1};
        Place[clear] = Place[clear + 1] = {0, kNoString};
        RootsCodeSize = codeSize;
    }
};

// What one decoding needs besides the frame: the string table and, for an interlaced frame, its
// rows in stored order. Kept per thread and reused by every frame decoded on it, so that a file
// of many small frames does not allocate and free 52 KB for each of them.
struct TDecoderScratch {
    TStringTable Table;
    std::unique_ptr<std::uint8_t[]> Rows;
    std::size_t RowsCapacity = 0;

    // Room for size bytes of rows; what stood there before is left as it was.
    std::uint8_t* RowsFor(std::size_t size) {
        if (size > RowsCapacity) {
            Rows.reset();
            Rows.reset(new std::uint8_t[size]);
            RowsCapacity = size;
        }
        return Rows.get();
    }

    // Frames of huge interlaced pictures do not keep their rows alive on the thread.
    void BeforeReuse() {
        if (RowsCapacity > kKeptRows) {
            Rows.reset();
            RowsCapacity = 0;
        }
    }

private:
    static constexpr std::size_t kKeptRows = std::size_t{1} << 20;
};

// The next free entry and the code width, which grows by one bit each time the entries reach
// the width's limit; codes stop at 12 bits, and a full table takes no entries until the next
// clear code.
struct TCodeSpace {
    int Next;
    int Limit;
    int Width;

    // Defines the next free entry as prefix's string followed by suffix, output at place.
    void Define(TStringTable& table, int prefix, std::uint8_t suffix, TPlace place) {
        if (Next >= kTableSize)
            return;
        table.Prefix[Next] = static_cast<std::uint16_t>(prefix);
        table.Suffix[Next] = suffix;
        table.Place[Next] = place;
        Grow();
    }

    // Moves past an entry just defined.
    void Grow() {
        ++Next;
        if (Next >= Limit && Limit < kTableSize) {
            Limit *= 2;
            ++Width;
        }
    }
};

// The previous code, the first byte of its string, and where that string was output.
struct TPrevious {
    int Code;
    std::uint8_t First;
    std::size_t Start;
    std::size_t Length;
};

// Decodes one code stream into a run of bytes (the frame's pixels in stored row order).
//
// Every entry the encoder defines is the string just output followed by the first byte of the
// next one, so in valid data each entry's string already stands in the output, and decoding a
// code is copying a string from there. That is the fast loop. The other codes take Step: clear
// and end codes, codes at sub-block boundaries and near the output's end, and codes of damaged
// data that name an entry beyond the next free one. Such an entry has no string in the output,
// so from then until the next clear code every string is followed through the table's prefixes,
// which also catches loops.
class TLZWDecoder {
public:
    TLZWDecoder(host::TStream& stream, int codeSize, const TWarn& warn, TStringTable& table,
                std::uint8_t* out, std::size_t size, std::uint8_t fill);

    // Decodes until the output is complete or the data ends, then leaves the stream after the
    // data's terminator. Returns the number of bytes decoded; the rest of the output is left as
    // it was.
    std::size_t Run();

private:
    void DecodeStrings();
    bool Step();
    bool Restart();
    bool MeetEnd();
    void EmitFirst(int code);
    void ExpandThroughTable(int code);
    void StartFollowingChains();
    void Advance(std::size_t length);

    TCodeReader Reader_;
    TStringTable* const Table_;
    std::uint8_t* const Out_;
    const std::size_t Size_;
    const std::uint8_t Fill_;
    std::size_t Pos_ = 0;

    const int CodeSize_;
    const int Clear_;
    const int EndCode_;
    TCodeSpace Codes_{};
    TPrevious Prev_{};

    bool Primed_ = true;
    bool EndMet_ = false;
    bool Pending_ = false;
    bool FollowChains_ = false;
};

TLZWDecoder::TLZWDecoder(host::TStream& stream, int codeSize, const TWarn& warn,
                         TStringTable& table, std::uint8_t* out, std::size_t size,
                         std::uint8_t fill)
    : Reader_(stream, warn), Table_(&table), Out_(out), Size_(size), Fill_(fill),
      CodeSize_(codeSize), Clear_(1 << codeSize), EndCode_(Clear_ + 1) {
    table.PrepareRoots(codeSize);
}

std::size_t TLZWDecoder::Run() {
    while (Pos_ < Size_) {
        DecodeStrings();
        if (Pos_ >= Size_ || !Step())
            break;
    }
    // One value more, as a reader that takes one value at a time asks for it: when no string is
    // pending this reads the next code, normally the end code.
    if (!Pending_)
        Step();
    // More data than pixels: skip the rest, so that the stream stands after the terminator and
    // the blocks after this frame are still read.
    if (!EndMet_)
        Reader_.SkipRest();
    // Undo what block copies wrote past the last string.
    if (Pos_ < Size_)
        std::fill(Out_ + Pos_, Out_ + std::min(Size_, Pos_ + kBlock - 1), Fill_);
    return Pos_;
}

// The fast loop: codes that name a root or a defined entry, or the entry being defined right
// now, while the sub-block has their bits and the output has room. It returns, without taking
// it, at the first code that needs more. The state lives in locals while it runs: stores into the
// output could otherwise alias it and force reloads after every string.
void TLZWDecoder::DecodeStrings() {
    if (Primed_ || EndMet_ || FollowChains_)
        return;
    TBitCursor bits = Reader_.Cursor();
    TCodeSpace codes = Codes_;
    int prevCode = Prev_.Code;
    std::size_t pos = Pos_;
    const std::size_t size = Size_;
    const int clear = Clear_;
    TStringTable& table = *Table_;
    std::uint8_t* const out = Out_;
    table.Place[codes.Next] = {static_cast<std::uint32_t>(Prev_.Start),
                               static_cast<std::uint32_t>(Prev_.Length + 1)};
    for (;;) {
        if (bits.Count < codes.Width) {
            bits.TopUp();
            if (bits.Count < codes.Width)
                break;
        }
        // The limit is 2 to the power of the width: one less masks a code.
        const int code = static_cast<int>(bits.Bits & static_cast<std::uint32_t>(codes.Limit - 1));
        if (code > codes.Next)
            break;
        const TPlace place = table.Place[code];
        if (place.Length + kBlock > size - pos)
            break;
        const std::uint8_t* const src = (code < clear ? kRoots.data() : out) + place.Start;
        const std::uint8_t first = *src;
        CopyBlocks(out + pos, src, place.Length);
        // The entry being defined right now ends with its own first byte, the one at pos, which
        // the copy read before writing it.
        if (code == codes.Next)
            out[pos + place.Length - 1] = first;
        bits.Skip(codes.Width);
        if (codes.Next < kTableSize) {
            table.Prefix[codes.Next] = static_cast<std::uint16_t>(prevCode);
            table.Suffix[codes.Next] = first;
            codes.Grow();
        }
        table.Place[codes.Next] = {static_cast<std::uint32_t>(pos), place.Length + 1};
        prevCode = code;
        pos += place.Length;
    }
    // The previous string stands whole in the output.
    const TPlace pending = table.Place[codes.Next];
    Reader_.Cursor() = bits;
    Codes_ = codes;
    Prev_ = {prevCode, out[pending.Start], pending.Start, pending.Length - std::size_t{1}};
    Pos_ = pos;
}

// Takes the next code; false when the data has ended.
bool TLZWDecoder::Step() {
    if (EndMet_)
        return false;
    // Every code stream is decoded as if it began with a clear code.
    if (Primed_) {
        Primed_ = false;
        return Restart();
    }
    const int code = Reader_.Read(Codes_.Width);
    if (code < 0)
        return false;
    if (code == Clear_)
        return Restart();
    if (code == EndCode_)
        return MeetEnd();
    ExpandThroughTable(code);
    return true;
}

// The clear code: an empty table, and the first code after it.
bool TLZWDecoder::Restart() {
    Codes_ = {Clear_ + 2, 2 * Clear_, CodeSize_ + 1};
    FollowChains_ = false;
    int code = 0;
    do
        code = Reader_.Read(Codes_.Width);
    while (code == Clear_);
    if (code < 0)
        return false;
    // An end code right after a clear ends the data like any other end code.
    if (code == EndCode_)
        return MeetEnd();
    EmitFirst(code);
    return true;
}

bool TLZWDecoder::MeetEnd() {
    EndMet_ = true;
    Reader_.SkipRest();
    return false;
}

// The first code after a clear is output as it stands, its low 8 bits, even when it is no root.
void TLZWDecoder::EmitFirst(int code) {
    Prev_ = {code, static_cast<std::uint8_t>(code), Pos_, 1};
    if (Pos_ < Size_)
        Out_[Pos_] = Prev_.First;
    Advance(1);
    if (code >= Codes_.Next)
        StartFollowingChains();
}

// Any code but clear and end, the way a plain decoder expands it: a code beyond the defined
// entries stands for the previous string followed by its first byte; a string is collected by
// following the prefixes from its last byte back to its root.
void TLZWDecoder::ExpandThroughTable(int code) {
    std::uint8_t* const end = Table_->Stack + kStackSize;
    std::uint8_t* top = end;
    int entry = code;
    if (entry >= Codes_.Next) {
        *--top = Prev_.First;
        entry = Prev_.Code;
    }
    // A chain without a loop meets each entry at most once.
    for (int steps = 0; entry >= Clear_; ++steps) {
        if (steps == kTableSize || Table_->Prefix[entry] == entry)
            RaiseGIFError(messages::sDecodeCircular);
        *--top = Table_->Suffix[entry];
        entry = Table_->Prefix[entry];
    }
    const std::uint8_t first = Table_->Suffix[entry];
    *--top = first;
    Codes_.Define(
        *Table_, Prev_.Code, first,
        {static_cast<std::uint32_t>(Prev_.Start), static_cast<std::uint32_t>(Prev_.Length + 1)});
    const auto length = static_cast<std::size_t>(end - top);
    if (Pos_ < Size_)
        std::memcpy(Out_ + Pos_, top, std::min(length, Size_ - Pos_));
    Prev_ = {code, first, Pos_, length};
    Advance(length);
    // An entry named before it was defined has no string in the output.
    if (!FollowChains_ && code >= Codes_.Next)
        StartFollowingChains();
}

// Entries not defined since the clear hold prefix 0 and suffix 0, and damaged data, once it
// names one, can reach them through the prefixes.
void TLZWDecoder::StartFollowingChains() {
    const auto from = static_cast<std::size_t>(Codes_.Next);
    std::fill(Table_->Prefix + from, Table_->Prefix + kTableSize, std::uint16_t{0});
    std::fill(Table_->Suffix + from, Table_->Suffix + kTableSize, std::uint8_t{0});
    FollowChains_ = true;
}

// A string longer than the room left fills the output; its other bytes stay pending.
void TLZWDecoder::Advance(std::size_t length) {
    const std::size_t room = Size_ - Pos_;
    Pending_ = length > room;
    Pos_ += std::min(length, room);
}

// Puts rows decoded in stored order into their places in an interlaced frame; the rows the data
// does not reach get the fill value.
void PlaceInterlacedRows(const std::uint8_t* rows, std::size_t decoded, const TLZWTarget& target) {
    // A frame of no width has rows, but no pixels to place (and maybe no storage).
    if (target.Width <= 0)
        return;
    const auto width = static_cast<std::size_t>(target.Width);
    for (TInterlacedRows order(target.Height); !order.AtEnd(); order.Next()) {
        std::uint8_t* row = target.Pixels + static_cast<std::size_t>(order.Row()) * width;
        const std::size_t count = std::min(width, decoded);
        std::memcpy(row, rows, count);
        std::fill(row + count, row + width, target.Fill);
        rows += count;
        decoded -= count;
    }
}

void Decode(host::TStream& stream, std::uint8_t codeSize, const TLZWTarget& target,
            std::size_t size, const TWarn& warn) {
    TThreadSpare<TDecoderScratch> scratch;
    if (!target.Interlaced) {
        const std::size_t decoded =
            TLZWDecoder(stream, codeSize, warn, scratch->Table, target.Pixels, size, target.Fill)
                .Run();
        // Pixels the data does not reach keep the fill value.
        std::fill(target.Pixels + decoded, target.Pixels + size, target.Fill);
        return;
    }
    // Strings are copied from earlier output, which needs the rows in stored order: decode them
    // so, then put each in its place.
    std::uint8_t* const rows = scratch->RowsFor(size);
    const std::size_t decoded =
        TLZWDecoder(stream, codeSize, warn, scratch->Table, rows, size, target.Fill).Run();
    PlaceInterlacedRows(rows, decoded, target);
}

} // namespace

void DecodeLZWPixels(host::TStream& stream, const TLZWTarget& target, const TWarn& warn) {
    const std::size_t size = target.Width > 0 && target.Height > 0
                                 ? static_cast<std::size_t>(target.Width) * target.Height
                                 : 0;
    if (size > std::numeric_limits<std::uint32_t>::max())
        RaiseGIFError(messages::sFrameTooLarge);
    std::uint8_t codeSize = 0;
    if (stream.Read(&codeSize, 1) != 1 || codeSize > kMaxCodeSize) {
        std::fill_n(target.Pixels, size, target.Fill);
        if (codeSize > kMaxCodeSize)
            RaiseGIFError(messages::sBadCodeSize);
        return;
    }
    try {
        Decode(stream, codeSize, target, size, warn);
    } catch (...) {
        // The pixels need not have held anything before: an error leaves none undefined.
        std::fill_n(target.Pixels, size, target.Fill);
        throw;
    }
}

} // namespace gifimage

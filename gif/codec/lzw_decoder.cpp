#include "gif/codec/lzw_decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>

#include "gif/base/gif_exception.h"
#include "gif/base/interlace.h"
#include "gif/base/messages.h"
#include "gif/codec/lzw_code_reader.h"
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
// The first bytes of a string, kept in its table entry and written with one word store.
constexpr std::size_t kHeadBytes = 8;
// The rest of a longer string is copied in blocks of this many bytes. A string written so may
// end up to kBlock - 1 bytes before the last byte written; the fast path keeps that much room.
constexpr std::size_t kBlock = 16;
// The length given to the clear and end codes. The fast loop counts less room than this, so its
// room check turns them away.
constexpr std::size_t kNoString = 0xFFFF;

// A word's bytes in string order: the first byte is the lowest.
void StoreWord(std::uint8_t* bytes, std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    std::memcpy(bytes, &word, sizeof word);
}

// The first bytes of a string, at most kHeadBytes, the first lowest and zero past its end.
std::uint64_t HeadOf(const std::uint8_t* string, std::size_t length) {
    std::uint64_t head = 0;
    for (std::size_t i = std::min(length, kHeadBytes); i-- > 0;)
        head = head << 8 | string[i];
    return head;
}

// Byte as the head's byte at index, which a head holds only below kHeadBytes.
std::uint64_t HeadByte(std::uint8_t byte, std::size_t index) {
    return index < kHeadBytes ? std::uint64_t{byte} << (8 * index) : 0;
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

// Writes the string of length bytes whose first bytes are head and whose others follow them at
// out + start, earlier output, at out + pos, by one word store and whole blocks: the room after
// the string takes a block.
void PutString(std::uint8_t* out, std::size_t pos, std::uint64_t head, std::size_t start,
               std::size_t length) {
    StoreWord(out + pos, head);
    if (length > kHeadBytes)
        CopyBlocks(out + pos + kHeadBytes, out + start + kHeadBytes, length - kHeadBytes);
}

// The same byte for byte, for the strings near the output's end.
void PutStringExactly(std::uint8_t* out, std::size_t pos, std::uint64_t head, std::size_t start,
                      std::size_t length) {
    std::uint8_t first[kHeadBytes];
    StoreWord(first, head);
    std::memcpy(out + pos, first, std::min(length, kHeadBytes));
    if (length > kHeadBytes)
        std::memcpy(out + pos + kHeadBytes, out + start + kHeadBytes, length - kHeadBytes);
}

// Where a table entry's string stands in the output and how long it is, in one word: the start
// in the low 32 bits (a frame holds at most 65535 x 65535 pixels), the length above.
std::uint64_t PlaceOf(std::size_t start, std::size_t length) {
    return start | std::uint64_t{length} << 32;
}
std::size_t StartOf(std::uint64_t place) {
    return static_cast<std::uint32_t>(place);
}
std::size_t LengthOf(std::uint64_t place) {
    return static_cast<std::size_t>(place >> 32);
}

// A string just output: its first bytes, where it stands, its length, and its code.
struct TPrevious {
    std::uint64_t Head;
    std::size_t Start;
    std::size_t Length;
    int Code;

    std::uint8_t First() const { return static_cast<std::uint8_t>(Head); }
};

// The string table. An entry is the string of its prefix entry followed by one byte; roots
// (codes below the clear code) are one byte each, the low 8 bits of the code. An entry's Head
// holds the first kHeadBytes bytes of its string, and its Place where the string stands in the
// output, for the bytes after them. That holds for every entry but those defined after damaged
// data named an entry beyond the next free one: those are followed through Prefix and Suffix
// (the entry's last byte), which only the slow path writes.
struct TStringTable {
    std::uint64_t Heads[kTableSize];
    std::uint64_t Places[kTableSize];
    std::uint16_t Prefix[kTableSize];
    std::uint8_t Suffix[kTableSize];
    // A string followed through the prefixes, built backwards from the end.
    std::uint8_t Stack[kStackSize];
    // The minimum code size whose roots, clear and end code the low entries hold, -1 before the
    // first decoding. Decoding writes only entries past the end code, so frames of one code size
    // after another find them ready.
    int RootsCodeSize = -1;

    // A root's string is its own byte; the clear and end codes have none. The other entries
    // keep what an earlier decoding left: each is defined before it is read, or, once damaged
    // data names one early, given prefix and suffix 0 first.
    void PrepareRoots(int codeSize) {
        if (RootsCodeSize == codeSize)
            return;
        const int clear = 1 << codeSize;
        for (int code = 0; code < clear; ++code) {
            Heads[code] = static_cast<std::uint8_t>(code);
            Places[code] = PlaceOf(0, 1);
        }
        for (const int code : {clear, clear + 1}) {
            Heads[code] = 0;
            Places[code] = PlaceOf(0, kNoString);
        }
        RootsCodeSize = codeSize;
    }

    // Defines code as the previous string followed by byte.
    void Define(int code, const TPrevious& previous, std::uint8_t byte) {
        Heads[code] = previous.Head | HeadByte(byte, previous.Length);
        Places[code] = PlaceOf(previous.Start, previous.Length + 1);
        Prefix[code] = static_cast<std::uint16_t>(previous.Code);
        Suffix[code] = byte;
    }
};

// What one decoding needs besides the frame: the string table, the bytes of the coded data
// being read, and, for an interlaced frame, its rows in stored order. Kept per thread and reused
// by every frame decoded on it, so that a file of many small frames does not allocate and free
// 100 KB for each of them.
struct TDecoderScratch {
    TStringTable Table;
    std::uint8_t Data[TLZWCodeReader::kBufferSize];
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

    // Defines the next free entry as the previous string followed by byte.
    void Define(TStringTable& table, const TPrevious& previous, std::uint8_t byte) {
        if (Next >= kTableSize)
            return;
        table.Define(Next, previous, byte);
        ++Next;
        if (Next >= Limit && Limit < kTableSize) {
            Limit *= 2;
            ++Width;
        }
    }
};

// Decodes one code stream into a run of bytes (the frame's pixels in stored row order).
//
// Every entry the encoder defines is the string just output followed by the first byte of the
// next one, so in valid data each entry's string already stands in the output, and decoding a
// code is writing its entry's first bytes and copying the rest, if any, from there. That is the
// fast loop. The other codes take Step: clear and end codes, codes at the end of the bytes read
// so far and near the output's end, and codes of damaged data that name an entry beyond the
// next free one. Such an entry has no string in the output, so from then until the next clear
// code the entries defined are followed through their prefixes, which also catches loops.
class TLZWDecoder {
public:
    TLZWDecoder(host::TStream& stream, int codeSize, const TWarn& warn, TDecoderScratch& scratch,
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
    std::uint8_t* PushString(int code, std::uint8_t* top);
    void StartFollowingChains();
    void Advance(std::size_t length);

    TLZWCodeReader Reader_;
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
    // The first entry whose string is followed through the prefixes: past the table while the
    // data is sound.
    int FollowFrom_ = kTableSize;

    bool Primed_ = true;
    bool EndMet_ = false;
    bool Pending_ = false;
};

TLZWDecoder::TLZWDecoder(host::TStream& stream, int codeSize, const TWarn& warn,
                         TDecoderScratch& scratch, std::uint8_t* out, std::size_t size,
                         std::uint8_t fill)
    : Reader_(stream, warn, scratch.Data), Table_(&scratch.Table), Out_(out), Size_(size),
      Fill_(fill), CodeSize_(codeSize), Clear_(1 << codeSize), EndCode_(Clear_ + 1) {
    scratch.Table.PrepareRoots(codeSize);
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
    // Undo what word stores and block copies wrote past the last string.
    if (Pos_ < Size_)
        std::fill(Out_ + Pos_, Out_ + std::min(Size_, Pos_ + kBlock - 1), Fill_);
    return Pos_;
}

// The fast loop: codes that name a root or a defined entry, or the entry being defined right
// now, while the bytes read have their bits and the output has room. It returns, without taking
// it, at the first code that needs more. Once the table is full it goes on in a loop that defines
// nothing. The state lives in locals while it runs: stores into the output could otherwise alias
// it and force reloads after every string.
void TLZWDecoder::DecodeStrings() {
    if (Primed_ || EndMet_ || FollowFrom_ < kTableSize)
        return;
    const std::size_t end = std::min(Size_, Pos_ + kNoString - 1);
    // A string that ends here at the latest leaves room for a block after it.
    const std::size_t roomyEnd = end - std::min(end, kBlock);
    const std::uint8_t* const data = Reader_.Data();
    std::uint64_t bits = Reader_.Position();
    const std::uint64_t bitLimit = Reader_.FastLimit();
    std::size_t next = static_cast<std::size_t>(Codes_.Next);
    unsigned width = static_cast<unsigned>(Codes_.Width);
    // The width's limit is 2 to the power of the width: one less masks a code.
    auto mask = static_cast<std::uint32_t>(Codes_.Limit - 1);
    // The previous string, which ends where the output stands: the entry the next code
    // defines is it and one byte more.
    std::uint64_t previousHead = Prev_.Head;
    std::size_t previousLength = Prev_.Length;
    std::size_t previousCode = static_cast<std::size_t>(Prev_.Code);
    std::size_t pos = Pos_;
    TStringTable& table = *Table_;
    std::uint8_t* const out = Out_;
    while (next < kTableSize && bits + width <= bitLimit) {
        const std::size_t code = TLZWCodeReader::CodeAt(data, bits, mask);
        std::uint64_t head = 0;
        std::uint64_t place = 0;
        if (code < next) {
            head = table.Heads[code];
            place = table.Places[code];
        } else if (code == next) {
            // The entry being defined right now: the previous string and its own first byte.
            head = previousHead | HeadByte(static_cast<std::uint8_t>(previousHead), previousLength);
            place = PlaceOf(pos - previousLength, previousLength + 1);
        } else {
            break;
        }
        const std::size_t length = LengthOf(place);
        if (pos + length > end)
            break;
        bits += width;
        if (pos + length <= roomyEnd)
            PutString(out, pos, head, StartOf(place), length);
        else
            PutStringExactly(out, pos, head, StartOf(place), length);
        table.Heads[next] =
            previousHead | HeadByte(static_cast<std::uint8_t>(head), previousLength);
        table.Places[next] = PlaceOf(pos - previousLength, previousLength + 1);
        previousHead = head;
        previousLength = length;
        previousCode = code;
        pos += length;
        // Past the width's limit, one bit more up to 12.
        if (++next > mask && mask < kTableSize - 1) {
            mask = mask * 2 + 1;
            ++width;
        }
    }
    // A full table: no entry is defined, and the codes keep their width.
    while (next == kTableSize && bits + width <= bitLimit) {
        const std::size_t code = TLZWCodeReader::CodeAt(data, bits, mask);
        const std::uint64_t place = table.Places[code];
        const std::size_t length = LengthOf(place);
        if (pos + length > end)
            break;
        bits += width;
        previousHead = table.Heads[code];
        if (pos + length <= roomyEnd)
            PutString(out, pos, previousHead, StartOf(place), length);
        else
            PutStringExactly(out, pos, previousHead, StartOf(place), length);
        previousLength = length;
        previousCode = code;
        pos += length;
    }
    Reader_.SetPosition(bits);
    Codes_ = {static_cast<int>(next), static_cast<int>(mask + 1), static_cast<int>(width)};
    Prev_ = {previousHead, pos - previousLength, previousLength, static_cast<int>(previousCode)};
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
    FollowFrom_ = kTableSize;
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
    Prev_ = {static_cast<std::uint8_t>(code), Pos_, 1, code};
    if (Pos_ < Size_)
        Out_[Pos_] = Prev_.First();
    Advance(1);
    if (code >= Codes_.Next)
        StartFollowingChains();
}

// Any code but clear and end, the way a plain decoder expands it: a code beyond the defined
// entries stands for the previous string followed by its first byte; a string is collected
// backwards from its last byte, following the prefixes of the entries that need it.
void TLZWDecoder::ExpandThroughTable(int code) {
    TStringTable& table = *Table_;
    std::uint8_t* const end = table.Stack + kStackSize;
    std::uint8_t* top = end;
    int entry = code;
    if (entry >= Codes_.Next) {
        *--top = Prev_.First();
        entry = Prev_.Code;
    }
    // A chain without a loop meets each entry at most once.
    for (int steps = 0; entry >= FollowFrom_; ++steps) {
        const int prefix = table.Prefix[entry];
        if (steps == kTableSize || prefix == entry)
            RaiseGIFError(messages::sDecodeCircular);
        *--top = table.Suffix[entry];
        entry = prefix;
    }
    top = PushString(entry, top);
    const std::uint8_t first = *top;
    Codes_.Define(table, Prev_, first);
    const auto length = static_cast<std::size_t>(end - top);
    if (Pos_ < Size_)
        std::memcpy(Out_ + Pos_, top, std::min(length, Size_ - Pos_));
    Prev_ = {HeadOf(top, length), Pos_, length, code};
    Advance(length);
    // An entry named before it was defined has no string in the output.
    if (FollowFrom_ == kTableSize && code >= Codes_.Next)
        StartFollowingChains();
}

// Puts the string of a root, or of an entry that stands in the output, before top.
std::uint8_t* TLZWDecoder::PushString(int code, std::uint8_t* top) {
    if (code < Clear_) {
        *--top = static_cast<std::uint8_t>(code);
        return top;
    }
    const std::uint64_t place = Table_->Places[code];
    top -= LengthOf(place);
    std::memcpy(top, Out_ + StartOf(place), LengthOf(place));
    return top;
}

// Entries not defined since the clear hold prefix 0 and suffix 0, and damaged data, once it
// names one, can reach them through the prefixes.
void TLZWDecoder::StartFollowingChains() {
    const auto from = static_cast<std::size_t>(Codes_.Next);
    std::fill(Table_->Prefix + from, Table_->Prefix + kTableSize, std::uint16_t{0});
    std::fill(Table_->Suffix + from, Table_->Suffix + kTableSize, std::uint8_t{0});
    FollowFrom_ = Codes_.Next;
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
            TLZWDecoder(stream, codeSize, warn, *scratch, target.Pixels, size, target.Fill).Run();
        // Pixels the data does not reach keep the fill value.
        std::fill(target.Pixels + decoded, target.Pixels + size, target.Fill);
        return;
    }
    // Strings are copied from earlier output, which needs the rows in stored order: decode them
    // so, then put each in its place.
    std::uint8_t* const rows = scratch->RowsFor(size);
    const std::size_t decoded =
        TLZWDecoder(stream, codeSize, warn, *scratch, rows, size, target.Fill).Run();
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

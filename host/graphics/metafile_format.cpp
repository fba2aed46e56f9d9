#include "host/graphics/metafile_format.h"

#include <cstring>

#include "host/core/exceptions.h"

namespace host::gdi {

namespace {

constexpr char kMagic[4] = {'M', 'F', 'R', '1'};
constexpr std::uint32_t kMaxSide = 65535;
constexpr std::uint32_t kMaxRecords = 1u << 20;
constexpr std::uint32_t kMaxText = 65535;

#pragma pack(push, 1)
struct RecordHeader {
    std::uint8_t Kind;
    std::int32_t Left, Top, Right, Bottom;
    std::uint32_t Pen, Brush;
};
#pragma pack(pop)
static_assert(sizeof(RecordHeader) == 25);

[[noreturn]] void Invalid() {
    throw EInvalidGraphic(kInvalidMetafile);
}

class Reader {
public:
    explicit Reader(TStream& stream) : Stream_(stream) {}
    void Read(void* buffer, std::int64_t count) {
        if (Stream_.Read(buffer, count) != count)
            Invalid();
    }
    std::uint32_t U32() {
        std::uint32_t value;
        Read(&value, 4);
        return value;
    }
    std::int64_t Remaining() { return Stream_.Size() - Stream_.Position(); }

private:
    TStream& Stream_;
};

TMetafileRecord ReadRecord(Reader& in) {
    RecordHeader header;
    in.Read(&header, sizeof header);
    if (header.Kind < TMetafileRecord::mrFillRect || header.Kind > TMetafileRecord::mrBitmap)
        Invalid();
    TMetafileRecord record;
    record.Kind = static_cast<TMetafileRecord::TKind>(header.Kind);
    record.Rect = {header.Left, header.Top, header.Right, header.Bottom};
    record.Pen = static_cast<TColor>(header.Pen);
    record.Brush = static_cast<TColor>(header.Brush);
    if (record.Kind == TMetafileRecord::mrText) {
        const std::uint32_t length = in.U32();
        if (length > kMaxText || length > in.Remaining())
            Invalid();
        record.Text.resize(length);
        in.Read(record.Text.data(), length);
    } else if (record.Kind == TMetafileRecord::mrBitmap) {
        const std::uint32_t width = in.U32();
        const std::uint32_t height = in.U32();
        if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
            std::int64_t{width} * height * 4 > in.Remaining())
            Invalid();
        auto surface =
            std::make_shared<Surface>(static_cast<int>(width), static_cast<int>(height), 32);
        for (int y = 0; y < surface->Height(); ++y)
            in.Read(surface->Row(y), std::int64_t{width} * 4);
        record.Bitmap = std::move(surface);
    }
    return record;
}

} // namespace

MetafileContent ReadMetafile(TStream& stream) {
    Reader in(stream);
    char magic[4];
    in.Read(magic, 4);
    if (std::memcmp(magic, kMagic, 4) != 0)
        Invalid();
    MetafileContent content;
    const std::uint32_t width = in.U32();
    const std::uint32_t height = in.U32();
    const std::uint32_t count = in.U32();
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || count > kMaxRecords)
        Invalid();
    content.Width = static_cast<int>(width);
    content.Height = static_cast<int>(height);
    for (std::uint32_t i = 0; i < count; ++i)
        content.Records.push_back(ReadRecord(in));
    return content;
}

void WriteMetafile(TStream& stream, const MetafileContent& content) {
    stream.WriteBuffer(kMagic, 4);
    const std::uint32_t head[3] = {static_cast<std::uint32_t>(content.Width),
                                   static_cast<std::uint32_t>(content.Height),
                                   static_cast<std::uint32_t>(content.Records.size())};
    stream.WriteBuffer(head, sizeof head);
    for (const TMetafileRecord& r : content.Records) {
        const RecordHeader header{r.Kind,
                                  r.Rect.Left,
                                  r.Rect.Top,
                                  r.Rect.Right,
                                  r.Rect.Bottom,
                                  static_cast<std::uint32_t>(r.Pen),
                                  static_cast<std::uint32_t>(r.Brush)};
        stream.WriteBuffer(&header, sizeof header);
        if (r.Kind == TMetafileRecord::mrText) {
            const auto length = static_cast<std::uint32_t>(r.Text.size());
            stream.WriteBuffer(&length, 4);
            stream.WriteBuffer(r.Text.data(), length);
        } else if (r.Kind == TMetafileRecord::mrBitmap) {
            const std::uint32_t size[2] = {static_cast<std::uint32_t>(r.Bitmap->Width()),
                                           static_cast<std::uint32_t>(r.Bitmap->Height())};
            stream.WriteBuffer(size, sizeof size);
            for (int y = 0; y < r.Bitmap->Height(); ++y)
                stream.WriteBuffer(r.Bitmap->Row(y), std::int64_t{size[0]} * 4);
        }
    }
}

} // namespace host::gdi

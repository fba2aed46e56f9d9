#include "gif/model/decode_ahead.h"

#include <cstring>
#include <new>

#include "gif/base/settings.h"
#include "gif/base/stream_utils.h"
#include "gif/codec/lzw_reach.h"
#include "gif/model/block_introducers.h"
#include "gif/model/data_blocks.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/image_descriptor.h"

namespace gifimage {

namespace {

// Frames below this share of MinThreadedPixels are decoded in place: for a long animation of
// small frames (380 of 472 x 298) the hand-over to a worker and back costs what it wins.
constexpr std::int64_t kSmallFrameShare = 16;

// The transparency of a frame as the scan reads it from its graphic controls: as the frame's
// reader has it, the index of the first one, in force when any of them sets the flag.
struct TScannedControl {
    bool Seen = false;
    bool Transparent = false;
    std::uint8_t FirstIndex = 0;

    std::uint8_t Fill() const { return Transparent ? FirstIndex : 0; }
};

// Past one extension after its introducer; a graphic control's fields are noted. False when the
// stream ends inside it.
bool ScanExtension(host::TStream& stream, TScannedControl& control) {
    std::uint8_t label = 0;
    if (stream.Read(&label, 1) != 1)
        return false;
    if (label != TGIFGraphicControlExtension::ClassInfo.Label)
        return SkipDataBlocks(stream);
    // The fields are the first sub-block: packed byte, delay (two bytes), transparent index.
    std::uint8_t size = 0;
    std::uint8_t fields[255] = {};
    if (stream.Read(&size, 1) != 1 || stream.Read(fields, size) != size)
        return false;
    if (!control.Seen)
        control.FirstIndex = fields[3];
    control.Seen = true;
    control.Transparent = control.Transparent || (fields[0] & gcTransparent) != 0;
    return size == 0 || SkipDataBlocks(stream);
}

} // namespace

TDecodeAhead::TDecodeAhead(int threads) : Threads_(threads) {
    FrameRead(0);
}

TDecodeAhead::~TDecodeAhead() {
    for (const std::unique_ptr<TJob>& job : Jobs_)
        job->Decoding.Cancel();
}

void TDecodeAhead::FrameRead(std::int64_t pixels) {
    PixelsRead_ += pixels;
    if (Pool_ == nullptr && Threads_ > 1 && PixelsRead_ >= MinThreadedPixels)
        Pool_ = &host::TWorkerPool::Shared(Threads_);
}

void TDecodeAhead::LookAhead(host::TStream& stream) {
    if (Pool_ == nullptr || ScanEnded_)
        return;
    const std::int64_t position = stream.Position();
    DropBefore(position);
    if (ScanPosition_ < position)
        ScanPosition_ = position;
    // The scan only guesses: whatever stops it (a stream that refuses a read, no memory for the
    // data) is left for the reader to meet where it meets it.
    try {
        while (!ScanEnded_ && static_cast<int>(Jobs_.size()) < Threads_)
            ScanEnded_ = !ScanFrame(stream);
    } catch (const std::exception&) {
        ScanEnded_ = true;
    }
    stream.SetPosition(position);
}

bool TDecodeAhead::ScanFrame(host::TStream& stream) {
    stream.SetPosition(ScanPosition_);
    TScannedControl control;
    std::uint8_t byte = 0;
    while (NextBlockByte(stream, byte) && byte == bsExtensionIntroducer)
        if (!ScanExtension(stream, control))
            return false;
    if (byte != bsImageSeparator)
        return false;
    std::uint8_t bytes[sizeof(TImageDescriptor)] = {bsImageSeparator};
    const std::int64_t fields = sizeof bytes - 1;
    if (stream.Read(bytes + 1, fields) != fields)
        return false;
    TImageDescriptor descriptor{};
    std::memcpy(&descriptor, bytes, sizeof descriptor);
    if ((descriptor.PackedByte & idLocalColorTable) != 0)
        stream.Seek(3 * (2 << (descriptor.PackedByte & idColorTableSize)),
                    host::TSeekOrigin::soCurrent);
    const std::int64_t start = stream.Position();
    if (start > stream.Size())
        return false;
    const TCodedDataExtent extent = MeasureCodedData(stream);
    ScanPosition_ = start + extent.Bytes;
    // A frame of no size takes the screen's, which the reader knows; one too large is refused,
    // one whose data reaches only part of it filled: all of them are the reader's to decode,
    // and so is a small one, which decodes in about the time its hand-over would take.
    const std::int64_t area = std::int64_t{descriptor.Width} * descriptor.Height;
    if (area > 0 && area >= MinThreadedPixels / kSmallFrameShare && area <= MaxFramePixels &&
        extent.ReachablePixels >= area) {
        const bool interlaced = (descriptor.PackedByte & idInterlaced) != 0;
        Submit(start,
               TLZWTarget{nullptr, descriptor.Width, descriptor.Height, interlaced, control.Fill()},
               extent, stream);
    }
    return true;
}

void TDecodeAhead::Submit(std::int64_t start, const TLZWTarget& shape,
                          const TCodedDataExtent& extent, host::TStream& stream) {
    const std::int64_t dataBytes = extent.Bytes;
    auto job = std::make_unique<TJob>();
    // Allocated here rather than on the worker: in the heap the reader's own frames come from,
    // which keeps freed frame memory for the next file as far as the library's heap policy
    // says, where a worker's heap gives its memory back as it empties. Without the memory the
    // reader decodes the frame in place, and says so as it always does.
    const auto size = static_cast<std::size_t>(shape.Width) * shape.Height;
    job->Result.Pixels.reset(new (std::nothrow) std::uint8_t[size]);
    if (!job->Result.Pixels)
        return;
    job->Start = start;
    job->Shape = shape;
    job->Result.DataEnd = start + dataBytes;
    job->Result.ReachablePixels = extent.ReachablePixels;
    job->Data.SetSize(dataBytes);
    stream.SetPosition(start);
    ReadExact(stream, job->Data.Memory(), dataBytes);
    TJob* decoded = job.get();
    job->Decoding = Pool_->Submit([decoded] { Decode(*decoded); });
    Jobs_.push_back(std::move(job));
}

// On a worker.
void TDecodeAhead::Decode(TJob& job) {
    TLZWTarget target = job.Shape;
    target.Pixels = job.Result.Pixels.get();
    try {
        DecodeLZWPixels(job.Data, target,
                        [&job](const char* message) { job.Result.Warnings.emplace_back(message); });
    } catch (...) {
        job.Result.Error = std::current_exception();
    }
}

std::optional<TDecodedPixels> TDecodeAhead::Take(std::int64_t start, const TLZWTarget& shape) {
    DropBefore(start);
    if (Jobs_.empty() || Jobs_.front()->Start != start)
        return std::nullopt;
    const std::unique_ptr<TJob> job = std::move(Jobs_.front());
    Jobs_.pop_front();
    job->Decoding.Wait();
    const TLZWTarget& made = job->Shape;
    if (made.Width != shape.Width || made.Height != shape.Height ||
        made.Interlaced != shape.Interlaced || made.Fill != shape.Fill)
        return std::nullopt;
    return std::move(job->Result);
}

void TDecodeAhead::DropBefore(std::int64_t position) {
    while (!Jobs_.empty() && Jobs_.front()->Start < position) {
        Jobs_.front()->Decoding.Cancel();
        Jobs_.pop_front();
    }
}

} // namespace gifimage

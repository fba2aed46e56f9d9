#pragma once
// TDecodeAhead: decodes the frames a reader is about to read on the shared worker pool, so that
// when the reader reaches a frame's image data its pixels are ready. The frames of a GIF are
// independent LZW streams. The reader itself stays what it is: it reads every block in order on
// the calling thread, reports every warning, error and progress notification where it always
// did, and charges the pixel budget as always; only the decoding of the data it reaches has
// happened already, and what the decoding reported (warnings, then an error) is reported where
// the decoding would have run. So a load with workers gives the same frames, warnings, errors,
// progress and partial result as one without.
//
// Ahead of the reader, a scan walks the blocks by their lengths (extensions, descriptor, local
// table) to the next frames' image data, takes each frame's coded bytes as they stand and hands
// them to a worker, with the frame's shape as the scan sees it. The reader takes a result only
// for data at the very position it reads from and for the very shape it decodes to (size,
// interlacing, fill index); anything else it decodes in place. Only frames whose data can reach
// all their pixels are decoded ahead: they pass the pixel budget whatever it holds, so a few
// bytes of a damaged file never make a worker allocate what the budget would have refused.
//
// The workers start once the image has MinThreadedPixels pixels and its document may use more
// than one thread; before that, and for a document of one thread, the reader decodes in place
// and nothing here runs. At most as many frames as the document has threads are decoded ahead,
// which bounds the memory beyond a plain load to their pixels and coded data.
//
// Threads: every member runs on the reader's thread; the decoding runs on the workers, into
// storage of its own that the reader adopts. Destroying it (an error, a handler's exception)
// waits for the workers still decoding for it and drops what they made.

#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gif/codec/lzw_decoder.h"
#include "gif/codec/lzw_reach.h"
#include "host/core/stream.h"
#include "host/threads/worker_pool.h"

namespace gifimage {

// What a frame's image data decoded to: its pixels, the warnings and the error the decoder
// raised in order, where the data ends in the stream, and how many pixels it can reach.
struct TDecodedPixels {
    std::unique_ptr<std::uint8_t[]> Pixels;
    std::vector<std::string> Warnings;
    std::exception_ptr Error;
    std::int64_t DataEnd = 0;
    std::int64_t ReachablePixels = 0;
};

class TDecodeAhead {
public:
    // threads: how many the document may use.
    explicit TDecodeAhead(int threads);
    ~TDecodeAhead();
    TDecodeAhead(const TDecodeAhead&) = delete;
    TDecodeAhead& operator=(const TDecodeAhead&) = delete;

    // The reader read a frame of so many pixels; once the image has enough, the workers start.
    void FrameRead(std::int64_t pixels);
    // Before the reader reads the next frame from the stream's position: hands the frames
    // after it to the workers, as many as the threads. The position is kept.
    void LookAhead(host::TStream& stream);
    // The decoded image data at stream position start, when it was decoded to shape (whose
    // Pixels are not used); nothing when the reader must decode it in place.
    std::optional<TDecodedPixels> Take(std::int64_t start, const TLZWTarget& shape);

private:
    struct TJob {
        std::int64_t Start = 0;
        TLZWTarget Shape{};
        host::TMemoryStream Data;
        TDecodedPixels Result;
        host::TPoolTicket Decoding;
    };

    // Walks the blocks from the scan's position to the end of the next frame's image data and
    // hands that to a worker when it can be decoded ahead; false once the scan cannot go on.
    bool ScanFrame(host::TStream& stream);
    void Submit(std::int64_t start, const TLZWTarget& shape, const TCodedDataExtent& extent,
                host::TStream& stream);
    static void Decode(TJob& job);
    // Drops the jobs for data before position, which the reader went past.
    void DropBefore(std::int64_t position);

    const int Threads_;
    std::int64_t PixelsRead_ = 0;
    host::TWorkerPool* Pool_ = nullptr;
    // Where the scan goes on, and whether it has stopped for good (the trailer, the end, or
    // blocks it does not know).
    std::int64_t ScanPosition_ = 0;
    bool ScanEnded_ = false;
    std::deque<std::unique_ptr<TJob>> Jobs_;
};

} // namespace gifimage

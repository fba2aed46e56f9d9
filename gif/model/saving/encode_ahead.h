#pragma once
// TEncodeAhead: encodes the image data of the frames a writer is about to write on the shared
// worker pool, each into a buffer of its own, which the writer copies to its stream when it
// reaches the frame. The writer itself stays what it is: it writes every block in order on the
// calling thread and notifies its progress after each frame as always; only the encoding of the
// pixels has happened already, with the same encoder on the same indices, so the bytes are the
// same. An encoder's error is raised where the encoding would have run, after the bytes it wrote
// before it.
//
// The workers run only for an image of at least MinThreadedPixels pixels whose document may use
// more than one thread; a small one is written as it always was, and nothing here runs. At most
// as many frames as the document has threads are encoded ahead, which bounds the memory beyond a
// plain save to their coded data.
//
// Threads: every member runs on the writer's thread; the encoding runs on the workers, which read
// the frames' pixels (they must not change while the image is written, as always) and what the
// writer took from the frames for them beforehand. Destroying it (an error, a handler's
// exception) waits for the workers still encoding for it.

#include <deque>
#include <exception>
#include <memory>

#include "gif/model/saving/pixel_encoding.h"
#include "host/core/stream.h"
#include "host/threads/worker_pool.h"

namespace gifimage {

class TGIFFrame;
class TGIFFrameList;

class TEncodeAhead {
public:
    TEncodeAhead(TGIFFrameList& frames, int imageIndexBits);
    ~TEncodeAhead();
    TEncodeAhead(const TEncodeAhead&) = delete;
    TEncodeAhead& operator=(const TEncodeAhead&) = delete;

    // Before the writer writes frame index: hands it and the frames after it to the workers, as
    // many as the threads.
    void LookAhead(int index);
    // Writes the frame's image data encoded ahead to stream; false when it was not, and the
    // writer encodes it in place.
    bool Take(const TGIFFrame& frame, host::TStream& stream);

private:
    struct TJob {
        const TGIFFrame* Frame = nullptr;
        TPixelEncoding Plan;
        host::TMemoryStream Data;
        std::exception_ptr Error;
        host::TPoolTicket Encoding;
    };

    TGIFFrameList& Frames_;
    const int ImageIndexBits_;
    int Threads_ = 1;
    host::TWorkerPool* Pool_ = nullptr;
    // The next frame to hand to a worker.
    int Next_ = 0;
    std::deque<std::unique_ptr<TJob>> Jobs_;
};

} // namespace gifimage

#include "gif/model/saving/encode_ahead.h"

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/frame_list.h"

namespace gifimage {

TEncodeAhead::TEncodeAhead(TGIFFrameList& frames, int imageIndexBits)
    : Frames_(frames), ImageIndexBits_(imageIndexBits) {
    if (frames.ItemCount() == 0)
        return;
    Threads_ = frames.OwnerImage()->CodingThreads();
    if (Threads_ < 2)
        return;
    std::int64_t pixels = 0;
    for (int i = 0; i < frames.ItemCount() && pixels < MinThreadedPixels; ++i)
        pixels += frames.FrameAt(i)->PixelBytes();
    if (pixels >= MinThreadedPixels)
        Pool_ = &host::TWorkerPool::Shared(Threads_);
}

TEncodeAhead::~TEncodeAhead() {
    for (const std::unique_ptr<TJob>& job : Jobs_)
        job->Encoding.Cancel();
}

void TEncodeAhead::LookAhead(int index) {
    if (Pool_ == nullptr)
        return;
    Next_ = std::max(Next_, index);
    while (Next_ < Frames_.ItemCount() && static_cast<int>(Jobs_.size()) < Threads_) {
        const TGIFFrame& frame = *Frames_.FrameAt(Next_++);
        // A frame without pixels writes no image data.
        if (frame.IsEmpty())
            continue;
        auto job = std::make_unique<TJob>();
        job->Frame = &frame;
        job->Plan = PlanPixelEncoding(frame, ImageIndexBits_);
        TJob* encoded = job.get();
        job->Encoding = Pool_->Submit([encoded] {
            // On a worker. What the encoder wrote before an error is written too.
            try {
                EncodePixels(encoded->Plan, encoded->Data);
            } catch (...) {
                encoded->Error = std::current_exception();
            }
        });
        Jobs_.push_back(std::move(job));
    }
}

bool TEncodeAhead::Take(const TGIFFrame& frame, host::TStream& stream) {
    if (Jobs_.empty() || Jobs_.front()->Frame != &frame)
        return false;
    const std::unique_ptr<TJob> job = std::move(Jobs_.front());
    Jobs_.pop_front();
    job->Encoding.Wait();
    stream.WriteBuffer(job->Data.Memory(), job->Data.Size());
    if (job->Error)
        std::rethrow_exception(job->Error);
    return true;
}

} // namespace gifimage

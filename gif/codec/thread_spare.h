#pragma once
// TThreadSpare: lends the calling thread's spare object of type T for one use and takes it back
// afterwards, so that work repeated frame after frame on one thread (decoding or encoding many
// small frames) does not allocate and prepare its tables each time. A use that starts while
// another runs on the same thread (a warning handler that loads a picture) gets an object of its
// own. T::BeforeReuse() runs when an object is taken back, to leave it as the next use expects
// it and to let go of what it should not keep.

#include <memory>

namespace gifimage {

template <class T> class TThreadSpare {
public:
    TThreadSpare() : Object_(std::move(Spare())) {
        if (!Object_)
            Object_ = std::make_unique<T>();
    }
    ~TThreadSpare() {
        Object_->BeforeReuse();
        Spare() = std::move(Object_);
    }
    TThreadSpare(const TThreadSpare&) = delete;
    TThreadSpare& operator=(const TThreadSpare&) = delete;

    T& operator*() { return *Object_; }
    T* operator->() { return Object_.get(); }

private:
    static std::unique_ptr<T>& Spare() {
        thread_local std::unique_ptr<T> spare;
        return spare;
    }
    std::unique_ptr<T> Object_;
};

} // namespace gifimage

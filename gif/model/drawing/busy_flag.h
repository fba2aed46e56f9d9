#pragma once
// TBusyFlag: raises a flag for its lifetime and lowers it again, also when an exception leaves
// the scope. The image uses it to notice re-entry (a Draw or a palette query inside itself).
// Given the image's liveness, it leaves the flag alone when the image went meanwhile.

#include <memory>

namespace gifimage {

class TBusyFlag {
public:
    explicit TBusyFlag(bool& flag, std::shared_ptr<const bool> alive = nullptr)
        : Flag_(flag), Alive_(std::move(alive)) {
        Flag_ = true;
    }
    ~TBusyFlag() {
        if (!Alive_ || *Alive_)
            Flag_ = false;
    }
    TBusyFlag(const TBusyFlag&) = delete;
    TBusyFlag& operator=(const TBusyFlag&) = delete;

private:
    bool& Flag_;
    const std::shared_ptr<const bool> Alive_;
};

} // namespace gifimage

#pragma once
// TBusyFlag: raises a flag for its lifetime and lowers it again, also when an exception leaves
// the scope. The image uses it to notice re-entry (a Draw or a palette query inside itself).

namespace gifimage {

class TBusyFlag {
public:
    explicit TBusyFlag(bool& flag) : Flag_(flag) { Flag_ = true; }
    ~TBusyFlag() { Flag_ = false; }
    TBusyFlag(const TBusyFlag&) = delete;
    TBusyFlag& operator=(const TBusyFlag&) = delete;

private:
    bool& Flag_;
};

} // namespace gifimage

#pragma once
// The row order of an interlaced frame. Its pixel data stores the rows in four passes, each over
// the rows in increasing order: every 8th row from row 0, every 8th from row 4, every 4th from
// row 2, then every 2nd from row 1. Together the passes visit each row exactly once.

namespace gifimage {

// Walks the rows of a frame of the given height in stored order:
//   for (TInterlacedRows rows(height); !rows.AtEnd(); rows.Next()) use(rows.Row());
class TInterlacedRows {
public:
    explicit TInterlacedRows(int height);

    bool AtEnd() const { return Pass_ == kPassCount; }
    int Row() const { return Row_; }
    void Next();

private:
    static constexpr int kPassCount = 4;
    // Moves on to the first row of the next pass that has one, while the row is past the frame.
    void SkipPastBottom();

    int Height_;
    int Pass_ = 0;
    int Row_ = 0;
};

} // namespace gifimage

#pragma once
// TTextTable: rows of cells printed in columns as wide as their widest cell, two spaces apart,
// so that a terminal summary lines up. Cells are expected to be printable ASCII.

#include <ostream>
#include <string>
#include <vector>

namespace gifimage::cli {

class TTextTable {
public:
    // Numbers read best right-aligned; every column is left-aligned until told otherwise.
    void AlignRight(int column);
    void AddRow(std::vector<std::string> cells);
    bool Empty() const { return Rows_.empty(); }
    // Every row on its own line, after the indent; no trailing spaces.
    void Print(std::ostream& out, const std::string& indent) const;

private:
    std::vector<std::vector<std::string>> Rows_;
    std::vector<bool> RightAligned_;
};

} // namespace gifimage::cli

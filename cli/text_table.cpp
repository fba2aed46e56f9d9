#include "cli/text_table.h"

#include <algorithm>

namespace gifimage::cli {

void TTextTable::AlignRight(int column) {
    if (RightAligned_.size() <= static_cast<std::size_t>(column))
        RightAligned_.resize(static_cast<std::size_t>(column) + 1, false);
    RightAligned_[static_cast<std::size_t>(column)] = true;
}

void TTextTable::AddRow(std::vector<std::string> cells) {
    Rows_.push_back(std::move(cells));
}

void TTextTable::Print(std::ostream& out, const std::string& indent) const {
    std::vector<std::size_t> widths;
    for (const auto& row : Rows_) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    }
    for (const auto& row : Rows_) {
        std::string line = indent;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string padding(widths[c] - row[c].size(), ' ');
            const bool right = c < RightAligned_.size() && RightAligned_[c];
            if (c > 0)
                line += "  ";
            line += right ? padding + row[c] : row[c] + padding;
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out << line << '\n';
    }
}

} // namespace gifimage::cli

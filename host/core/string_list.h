#pragma once
// TStringList: an ordered list of text lines, with the whole text joined by line breaks.

#include <string>
#include <vector>

#include "host/core/object.h"

namespace host {

class TStringList : public TPersistent {
public:
    std::string ClassName() const override { return "TStringList"; }
    void Assign(const TPersistent* source) override;

    int Count() const { return static_cast<int>(Lines_.size()); }
    const std::string& Strings(int index) const;
    void SetStrings(int index, const std::string& value);
    int Add(const std::string& line);
    void Insert(int index, const std::string& line);
    void Delete(int index);
    void Clear() { Lines_.clear(); }

    // The lines joined with CR LF after each line (also the last), as the platform writes text.
    std::string Text() const;
    // Splits at CR LF, LF or CR; a final line break does not add an empty line.
    void SetText(const std::string& text);

    auto begin() const { return Lines_.begin(); }
    auto end() const { return Lines_.end(); }

private:
    std::size_t CheckIndex(int index) const;
    std::vector<std::string> Lines_;
};

} // namespace host

#pragma once
// TStringList: an ordered list of text lines, with the whole text joined by line breaks. The
// lines are kept one after another in one buffer with their end offsets, so that many short
// lines (a comment read as a million one-byte sub-blocks) cost a few bytes each, not a string
// object each.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/object.h"

namespace host {

class TStringList : public TPersistent {
public:
    std::string ClassName() const override { return "TStringList"; }
    void Assign(const TPersistent* source) override;

    int Count() const { return static_cast<int>(Ends_.size()); }
    std::string Strings(int index) const { return std::string(Line(index)); }
    // The line without a copy; valid until the list changes.
    std::string_view Line(int index) const;
    void SetStrings(int index, const std::string& value);
    int Add(std::string_view line);
    void Insert(int index, std::string_view line);
    void Delete(int index);
    void Clear();

    // The lines joined with CR LF after each line (also the last), as the platform writes text.
    std::string Text() const;
    // Splits at CR LF, LF or CR; a final line break does not add an empty line.
    void SetText(const std::string& text);

    // Walks the lines in order as string views.
    class TIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        TIterator(const TStringList* list, int index) : List_(list), Index_(index) {}
        std::string_view operator*() const { return List_->Line(Index_); }
        TIterator& operator++() {
            ++Index_;
            return *this;
        }
        TIterator operator++(int) {
            TIterator before = *this;
            ++Index_;
            return before;
        }
        bool operator==(const TIterator& other) const { return Index_ == other.Index_; }

    private:
        const TStringList* List_;
        int Index_;
    };
    TIterator begin() const { return {this, 0}; }
    TIterator end() const { return {this, Count()}; }

private:
    std::size_t CheckIndex(int index) const;
    std::size_t StartOf(std::size_t index) const { return index == 0 ? 0 : Ends_[index - 1]; }

    std::string Chars_;
    // Where each line ends in Chars_; a line starts where the one before it ends.
    std::vector<std::size_t> Ends_;
};

} // namespace host

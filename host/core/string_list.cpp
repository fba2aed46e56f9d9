#include "host/core/string_list.h"

#include "host/core/exceptions.h"

namespace host {

void TStringList::Assign(const TPersistent* source) {
    if (auto* list = dynamic_cast<const TStringList*>(source)) {
        Chars_ = list->Chars_;
        Ends_ = list->Ends_;
        return;
    }
    TPersistent::Assign(source);
}

std::size_t TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(index);
    return static_cast<std::size_t>(index);
}

std::string_view TStringList::Line(int index) const {
    const std::size_t i = CheckIndex(index);
    const std::size_t start = StartOf(i);
    return std::string_view(Chars_).substr(start, Ends_[i] - start);
}

void TStringList::SetStrings(int index, const std::string& value) {
    const std::size_t i = CheckIndex(index);
    Delete(index);
    Insert(static_cast<int>(i), value);
}

int TStringList::Add(std::string_view line) {
    Chars_.append(line);
    Ends_.push_back(Chars_.size());
    return Count() - 1;
}

void TStringList::Insert(int index, std::string_view line) {
    if (index < 0 || index > Count())
        throw EListError(index);
    const auto i = static_cast<std::size_t>(index);
    Chars_.insert(StartOf(i), line);
    Ends_.insert(Ends_.begin() + index, StartOf(i) + line.size());
    for (std::size_t later = i + 1; later < Ends_.size(); ++later)
        Ends_[later] += line.size();
}

void TStringList::Delete(int index) {
    const std::size_t i = CheckIndex(index);
    const std::size_t start = StartOf(i);
    const std::size_t length = Ends_[i] - start;
    Chars_.erase(start, length);
    Ends_.erase(Ends_.begin() + index);
    for (std::size_t later = i; later < Ends_.size(); ++later)
        Ends_[later] -= length;
}

void TStringList::Clear() {
    Chars_.clear();
    Ends_.clear();
}

std::string TStringList::Text() const {
    std::string text;
    for (const std::string_view line : *this) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void TStringList::SetText(const std::string& text) {
    Clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        Add(std::string_view(text).substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        Add(std::string_view(text).substr(start));
}

} // namespace host

#include "host/core/string_list.h"

#include "host/core/exceptions.h"

namespace host {

void TStringList::Assign(const TPersistent* source) {
    if (auto* list = dynamic_cast<const TStringList*>(source)) {
        Lines_ = list->Lines_;
        return;
    }
    TPersistent::Assign(source);
}

std::size_t TStringList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(index);
    return static_cast<std::size_t>(index);
}

const std::string& TStringList::Strings(int index) const { return Lines_[CheckIndex(index)]; }

void TStringList::SetStrings(int index, const std::string& value) {
    Lines_[CheckIndex(index)] = value;
}

int TStringList::Add(const std::string& line) {
    Lines_.push_back(line);
    return Count() - 1;
}

void TStringList::Insert(int index, const std::string& line) {
    if (index < 0 || index > Count())
        throw EListError(index);
    Lines_.insert(Lines_.begin() + index, line);
}

void TStringList::Delete(int index) { Lines_.erase(Lines_.begin() + CheckIndex(index)); }

std::string TStringList::Text() const {
    std::string text;
    for (const auto& line : Lines_)
        text += line + "\r\n";
    return text;
}

void TStringList::SetText(const std::string& text) {
    Lines_.clear();
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        Lines_.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty())
        Lines_.push_back(std::move(line));
}

} // namespace host

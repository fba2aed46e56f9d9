#pragma once
// TList: an ordered list of values (usually object pointers) with the index checks of the
// platform: an index outside 0 .. Count-1 raises EListError.

#include <algorithm>
#include <vector>

#include "host/core/exceptions.h"

namespace host {

template <class T> class TList {
public:
    int Count() const { return static_cast<int>(Items_.size()); }
    bool IsEmpty() const { return Items_.empty(); }

    const T& operator[](int index) const { return Items_[CheckIndex(index)]; }
    T& operator[](int index) { return Items_[CheckIndex(index)]; }
    const T& First() const { return (*this)[0]; }
    const T& Last() const { return (*this)[Count() - 1]; }

    int Add(T item) {
        Items_.push_back(std::move(item));
        return Count() - 1;
    }
    void Insert(int index, T item) {
        if (index < 0 || index > Count())
            throw EListError(index);
        Items_.insert(Items_.begin() + index, std::move(item));
    }
    void Delete(int index) { Items_.erase(Items_.begin() + CheckIndex(index)); }
    int IndexOf(const T& item) const {
        auto it = std::find(Items_.begin(), Items_.end(), item);
        return it == Items_.end() ? -1 : static_cast<int>(it - Items_.begin());
    }
    // Removes the first occurrence of item; returns the index it had, or -1.
    int Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0)
            Items_.erase(Items_.begin() + index);
        return index;
    }
    void Clear() { Items_.clear(); }

    auto begin() const { return Items_.begin(); }
    auto end() const { return Items_.end(); }

private:
    std::size_t CheckIndex(int index) const {
        if (index < 0 || index >= Count())
            throw EListError(index);
        return static_cast<std::size_t>(index);
    }

    std::vector<T> Items_;
};

} // namespace host

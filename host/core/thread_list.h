#pragma once
// TThreadList: a TList guarded by a re-entrant lock. The lock may be held across a whole scan
// (LockList ... UnlockList, or the TThreadList::Locked guard) and taken again by the same thread.

#include <mutex>

#include "host/core/list.h"

namespace host {

template <class T> class TThreadList {
public:
    TList<T>& LockList() {
        Lock_.lock();
        return List_;
    }
    void UnlockList() { Lock_.unlock(); }

    void Add(T item) {
        std::lock_guard<std::recursive_mutex> guard(Lock_);
        List_.Add(std::move(item));
    }
    void Remove(const T& item) {
        std::lock_guard<std::recursive_mutex> guard(Lock_);
        List_.Remove(item);
    }
    void Clear() {
        std::lock_guard<std::recursive_mutex> guard(Lock_);
        List_.Clear();
    }

    // Holds the lock for the lifetime of the guard: `auto locked = list.Locked();`.
    class Locked {
    public:
        explicit Locked(TThreadList& owner) : Owner_(owner), List_(owner.LockList()) {}
        ~Locked() { Owner_.UnlockList(); }
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;
        TList<T>& operator*() const { return List_; }
        TList<T>* operator->() const { return &List_; }

    private:
        TThreadList& Owner_;
        TList<T>& List_;
    };
    Locked Lock() { return Locked(*this); }

private:
    std::recursive_mutex Lock_;
    TList<T> List_;
};

} // namespace host

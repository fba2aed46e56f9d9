// The document lock: uses nest on one thread, what they raise runs once the outermost use has let
// the lock go, a failing body leaves the lock free, and another thread's use waits for the
// outermost one.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "gif/model/document_lock.h"

namespace {

using gifimage::TDocumentLock;

// Nested uses, each raising a notification before and after its inner use: all of them run in
// the order raised, after the outermost use, with the lock free.
TEST(DocumentLock, NestedUsesRunWhatTheyRaiseOnceTheOutermostEnds) {
    TDocumentLock lock;
    std::vector<std::string> events;
    const auto raise = [&](const std::string& name) {
        lock.Notify([&lock, &events, name] {
            events.push_back(name + (lock.HeldByThisThread() ? " held" : " free"));
        });
    };
    lock.Run([&] {
        raise("outer");
        TDocumentLock::RunOn(&lock, [&] {
            raise("inner");
            lock.Run([&] { raise("innermost"); });
            events.push_back("innermost done");
        });
        raise("outer again");
        EXPECT_TRUE(lock.HeldByThisThread());
    });
    EXPECT_FALSE(lock.HeldByThisThread());
    const std::vector<std::string> expected = {"innermost done", "outer free", "inner free",
                                               "innermost free", "outer again free"};
    EXPECT_EQ(events, expected);
}

// A nested body that raises: its exception leaves through every use, what was raised still runs,
// and the lock is free for another thread afterwards.
TEST(DocumentLock, ANestedFailureLeavesTheLockFree) {
    TDocumentLock lock;
    bool notified = false;
    EXPECT_THROW(lock.Run([&] {
        lock.Notify([&] { notified = true; });
        lock.Run([] { throw std::runtime_error("inner"); });
    }),
                 std::runtime_error);
    EXPECT_TRUE(notified);
    EXPECT_FALSE(lock.HeldByThisThread());
    bool ranElsewhere = false;
    std::thread([&] { lock.Run([&] { ranElsewhere = true; }); }).join();
    EXPECT_TRUE(ranElsewhere);
}

// Another thread that asks for the lock while this one holds it, nested, runs its body only
// after the outermost use here has ended: it sees everything done inside it.
TEST(DocumentLock, AnotherThreadWaitsForTheOutermostUse) {
    TDocumentLock lock;
    bool outerDone = false;
    bool otherSawOuterDone = false;
    std::thread other;
    lock.Run([&] {
        other = std::thread([&] { lock.Run([&] { otherSawOuterDone = outerDone; }); });
        lock.Run([&] { EXPECT_TRUE(lock.HeldByThisThread()); });
        outerDone = true;
    });
    other.join();
    EXPECT_TRUE(otherSawOuterDone);
}

} // namespace

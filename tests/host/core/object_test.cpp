#include <gtest/gtest.h>

#include "host/core/exceptions.h"
#include "host/core/list.h"
#include "host/core/string_list.h"
#include "host/core/thread_list.h"
#include "tests/support/raises.h"

namespace {

using testsupport::RaisedText;

class Apple : public host::TPersistent {
public:
    std::string ClassName() const override { return "Apple"; }
};

class Pear : public host::TPersistent {
public:
    std::string ClassName() const override { return "Pear"; }
    // A pear knows how to turn itself into a string list.
    void AssignTo(host::TPersistent* dest) const override {
        if (auto* list = dynamic_cast<host::TStringList*>(dest)) {
            list->Clear();
            list->Add("pear");
            return;
        }
        host::TPersistent::AssignTo(dest);
    }
};

TEST(Persistent, NeitherSideCanCopyRaisesTheConversionError) {
    Apple apple;
    Pear pear;
    EXPECT_EQ(RaisedText<host::EConvertError>([&] { apple.Assign(&pear); }),
              "Cannot assign a Pear to a Apple");
    EXPECT_THROW(apple.Assign(nullptr), host::EConvertError);
}

TEST(Persistent, SourceGetsTheChanceToAssignItself) {
    host::TStringList list;
    Pear pear;
    list.Assign(&pear);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Strings(0), "pear");
}

TEST(List, IndexOutsideTheListRaisesTheListError) {
    host::TList<int> list;
    list.Add(5);
    EXPECT_EQ(list[0], 5);
    EXPECT_THROW(list[1], host::EListError);
    EXPECT_THROW(list[-1], host::EListError);
    EXPECT_THROW(list.Delete(1), host::EListError);
    EXPECT_EQ(list.Remove(7), -1);
}

TEST(StringList, TextSplitsAtAnyLineBreakAndJoinsWithCrLf) {
    host::TStringList list;
    list.SetText("one\r\ntwo\nthree\rfour\n");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Strings(3), "four");
    EXPECT_EQ(list.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n");
}

TEST(StringList, EditsInTheMiddleKeepTheOtherLines) {
    host::TStringList list;
    list.SetText("a\nbb\n\nccc");
    list.Insert(1, "x");
    list.SetStrings(3, "yy");
    list.Delete(0);
    EXPECT_EQ(list.Text(), "x\r\nbb\r\nyy\r\nccc\r\n");
    EXPECT_THROW(list.Insert(5, "z"), host::EListError);
    EXPECT_THROW(list.SetStrings(4, "z"), host::EListError);
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()),
              (std::vector<std::string>{"x", "bb", "yy", "ccc"}));
}

TEST(ThreadList, TheLockIsReentrantAcrossAScan) {
    host::TThreadList<int> list;
    list.Add(1);
    auto& locked = list.LockList();
    list.Add(2); // the same thread takes the lock again
    EXPECT_EQ(locked.Count(), 2);
    list.UnlockList();
    EXPECT_EQ(list.Lock()->Count(), 2);
}

} // namespace

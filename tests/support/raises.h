#pragma once
// What a call raises, for tests that expect an exception: the text of the exception of class E
// the call raised, or "" when it returned. An exception of another class goes on and fails the
// test with its own text.
//
//     EXPECT_EQ(RaisedText<GIFException>([&] { image.SaveToStream(stream); }),
//     messages::sBadVersion);

#include <string>
#include <utility>

namespace testsupport {

template <class E, class Call> std::string RaisedText(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const E& e) {
        return e.what();
    }
    return "";
}

} // namespace testsupport

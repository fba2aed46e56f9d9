#pragma once
// The calendar's own requests to the X server, beside Qt's, go through Qt's connection.

#include <cstdlib>
#include <memory>

struct xcb_connection_t;

namespace lumette {

// Qt's connection to the X server; null where Qt runs on another platform.
xcb_connection_t* X11Connection();

// xcb's replies are malloc'd, and freed by the one who asked.
template <class Reply> using TReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply> TReply<Reply> Owned(Reply* reply) {
    return TReply<Reply>(reply, &std::free);
}

} // namespace lumette

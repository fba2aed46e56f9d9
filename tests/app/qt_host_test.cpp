#include <QApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "app/qt_host.h"
#include "app/qt_loop_timer.h"
#include "host/graphics/screen.h"
#include "host/threads/message_loop.h"
#include "host/threads/synchronize.h"

namespace {

TEST(QtHost, CallsQueuedByAnotherThreadRunInQtsEventLoop) {
    lumette::TQtHost host;
    std::thread::id ranOn;
    bool done = false;
    std::thread worker([&] {
        host::Synchronize([&] { ranOn = std::this_thread::get_id(); });
        done = true;
    });
    // Only Qt's event loop runs here; the wake hook is what brings the call in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ranOn != std::thread::id{}; }));
    worker.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// What a step asks to run after it runs once the step is over, before anything else of the
// event loop; outside a step nothing is taken.
TEST(QtHost, ActionsAskedForInALoopTimersStepRunAfterTheStep) {
    std::vector<std::string> order;
    EXPECT_FALSE(lumette::RunAfterLoopStep([&] { order.push_back("outside"); }));
    const auto timer = lumette::NewQtLoopTimer([&] {
        EXPECT_TRUE(lumette::RunAfterLoopStep([&] { order.push_back("after"); }));
        QMetaObject::invokeMethod(
            qApp, [&] { order.push_back("queued"); }, Qt::QueuedConnection);
        order.push_back("step");
    });
    timer->Start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<std::string>{"step", "after", "queued"}));
}

TEST(QtHost, AQuitRequestEndsTheEventLoopWithItsExitCode) {
    lumette::TQtHost host;
    std::thread worker([] { host::win::PostQuitMessage(3); });
    EXPECT_EQ(QApplication::exec(), 3);
    worker.join();
    EXPECT_FALSE(host::win::QuitRequested());
}

TEST(QtHost, TheMessagePumpRunsQtsEventsAndLeavesAQuitRequestForTheEventLoop) {
    lumette::TQtHost host;
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ran = true; }, Qt::QueuedConnection);
    // What a synchronous painter does between its frames.
    host::win::ProcessMessages();
    EXPECT_TRUE(ran);

    std::thread worker([] { host::win::PostQuitMessage(4); });
    worker.join();
    host::win::ProcessMessages();
    // The waiting code sees the request and returns; the event loop then takes it.
    EXPECT_TRUE(host::win::QuitRequested());
    EXPECT_EQ(QApplication::exec(), 4);
    EXPECT_FALSE(host::win::QuitRequested());
}

TEST(QtHost, TheDisplayDepthComesFromQt) {
    {
        lumette::TQtHost host;
        EXPECT_EQ(host::gdi::ScreenDepth(), QGuiApplication::primaryScreen()->depth());
    }
    // Without the host the layer answers its own default.
    EXPECT_EQ(host::gdi::ScreenDepth(), 32);
}

} // namespace

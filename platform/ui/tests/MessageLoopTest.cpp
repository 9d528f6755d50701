/*
 * Checks how posts, sends, idle work, key filters and the quit message behave on the
 * user-interface thread. Worker threads post or send to a window handle while this thread waits,
 * sits in a box or menu, or is kept busy on purpose. Work that must happen inside a loop is
 * started by a zero timer or the modal hook, since the test body itself is blocked until that loop
 * ends. Recorded messages and results then show the order and the thread of delivery.
 */
#include "platform/ui/MessageLoop.h"

#include "UiTestSupport.h"
#include "platform/core/ThreadMessageQueue.h"
#include "platform/core/WindowMessaging.h"
#include "platform/core/WindowRegistration.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace Platform;
using namespace UiTest;
using namespace std::chrono_literals;

namespace {

constexpr UINT WM_TEST = WM_USER + 1;

// Counts its calls, so that a handler removed before the loop runs can be shown to have had none.
struct CountingIdle : IIdleHandler {
    int calls = 0;
    bool OnIdle() override {
        ++calls;
        return false;
    }
};

// Records every key it is offered and consumes only consumeKey pressed without Ctrl. With
// consumeKey left at 0 it lets the keys of these tests through.
struct KeyFilter : IMessageFilter {
    int consumeKey = 0;
    std::vector<int> seen;
    bool PreTranslateMessage(const CKeyMessage& message) override {
        seen.push_back(message.virtualKey);
        return message.virtualKey == consumeKey && !(message.modifiers & Qt::ControlModifier);
    }
};

} // namespace

TEST(UiMessageLoop, PostsFromAnotherThreadArriveInOrderOnTheUserInterfaceThread) {
    // Needs no lock: the handler fills it on the thread that also reads it, which the thread id
    // check at the end confirms.
    std::vector<WPARAM> order;
    std::thread::id thread;
    RecordingWindow window([&](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (message == WM_TEST) {
            order.push_back(wParam);
            thread = std::this_thread::get_id();
        }
        return true;
    });
    window.Create();
    std::thread poster([&] {
        for (WPARAM i = 0; i < 1000; ++i)
            PostMessage(window.Handle(), WM_TEST, i);
    });
    // Joining first means the whole backlog of 1000 posts is queued before this thread handles one
    // of them.
    poster.join();
    // Stops the test here if posts are lost, as the loop below indexes up to 999.
    ASSERT_TRUE(WaitFor([&] { return order.size() == 1000; }));
    for (WPARAM i = 0; i < 1000; ++i)
        ASSERT_EQ(order[i], i);
    EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST(UiMessageLoop, SendsAreServedInsideAMessageBoxAndAMenu) {
    RecordingWindow window([](UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
        // Doubling the argument ties each answer to its own send: 21 must give 42 from the box and
        // 5 must give 10 from the menu.
        result = message == WM_TEST ? static_cast<LRESULT>(wParam) * 2 : 0;
        return true;
    });
    window.Create();
    window.show();
    LRESULT fromBox = 0;
    CWindowCore::SetModalHook([&](const CModalView& view) {
        auto sent = std::async(std::launch::async,
                               [&] { return SendMessage(window.Handle(), WM_TEST, 21); });
        WaitFor([&] { return sent.wait_for(0s) == std::future_status::ready; });
        fromBox = sent.get();
        EndDialog(view.handle, IDOK);
    });
    EXPECT_EQ(MessageBox(&window, "text", "caption", MB_OK), IDOK);
    // The hook holds references to locals of this test and stays set until replaced, so it is
    // cleared as soon as the box is done.
    CWindowCore::SetModalHook({});
    EXPECT_EQ(fromBox, 42);

    QMenu menu;
    menu.addAction("entry");
    LRESULT fromMenu = 0;
    // A plain QMenu blocks in exec(), so the timer is set beforehand and fires inside the menu's
    // own event loop.
    QTimer::singleShot(0, [&] {
        auto sent = std::async(std::launch::async,
                               [&] { return SendMessage(window.Handle(), WM_TEST, 5); });
        WaitFor([&] { return sent.wait_for(0s) == std::future_status::ready; });
        fromMenu = sent.get();
        menu.close();
    });
    menu.exec(QPoint(10, 10));
    EXPECT_EQ(fromMenu, 10);
}

TEST(UiMessageLoop, SendReturnsAtOnceWhenTheWindowClosesWhileItWaits) {
    auto window = std::make_unique<RecordingWindow>();
    window->Create();
    const auto handle = window->Handle();
    std::future<LRESULT> sender;
    QTimer::singleShot(0, [&] {
        // The user-interface thread is busy when the send arrives.
        sender = std::async(std::launch::async, [&] { return SendMessage(handle, WM_TEST, 1); });
        // Sleeping handles no messages; it only gives the send time to reach the queue before the
        // window goes.
        std::this_thread::sleep_for(30ms);
        window->DestroyWindow();
        // This wait does not pump either, so the sender can only have been released by the
        // destruction, not by a handler.
        EXPECT_EQ(sender.wait_for(5s), std::future_status::ready);
    });
    // The future is invalid until the timer has run, which makes valid() the sign that the steps
    // above are over.
    ASSERT_TRUE(WaitFor([&] { return sender.valid(); }));
    // A send that is released unserved yields 0, and the window never records its message.
    EXPECT_EQ(sender.get(), 0);
    EXPECT_EQ(window->Count(WM_TEST), 0);
    EXPECT_EQ(window->finalMessages, 1);
    EXPECT_FALSE(IsWindow(handle));
}

TEST(UiMessageLoop, ASendQueuedBehindOneWhoseHandlerThrowsIsStillAnswered) {
    // Declared first: should a send be stuck, releasing the window frees it.
    std::future<LRESULT> first, second;
    // A target of the connection layer, which has no window base to catch
    // what its handler lets out.
    struct Throwing : IMessageTarget {
        LRESULT OnWindowMessage(UINT, WPARAM wParam, LPARAM) override {
            if (wParam == 1)
                throw std::runtime_error("handler fault");
            return 7;
        }
    } target;
    CWindowRegistration registration(target);
    const auto handle = registration.Handle();
    QTimer::singleShot(0, [&] {
        // Both sends are queued while the user-interface thread is busy, so
        // that one wake stands for both.
        auto queue = CThreadMessageQueue::Current();
        first = std::async(std::launch::async, [&] { return SendMessage(handle, WM_TEST, 1); });
        // Waits up to about 500 ms for the first send to be queued, so that the throwing one is
        // surely ahead of the second.
        for (int i = 0; i < 500 && !queue->HasWork(); ++i)
            std::this_thread::sleep_for(1ms);
        second = std::async(std::launch::async, [&] { return SendMessage(handle, WM_TEST, 2); });
        // HasWork() is already true by now and cannot show the second arrival, so a fixed pause
        // stands in for it.
        std::this_thread::sleep_for(50ms);
    });
    const auto answered = [](std::future<LRESULT>& send) {
        return send.valid() && send.wait_for(0ms) == std::future_status::ready;
    };
    ASSERT_TRUE(WaitFor([&] { return answered(first) && answered(second); }, 2000));
    // The send whose handler threw is answered with 0, while the one behind it still gets the
    // handler's 7.
    EXPECT_EQ(first.get(), 0);
    EXPECT_EQ(second.get(), 7);
}

TEST(UiMessageLoop, ClosingAWindowThatAThreadKeepsSendingToDoesNotHang) {
    auto window = std::make_unique<RecordingWindow>([](UINT, WPARAM, LPARAM, LRESULT& result) {
        // Answering 1 keeps the sender looping; the first 0, from the window being gone, ends it.
        result = 1;
        return true;
    });
    window->Create();
    const auto handle = window->Handle();
    std::atomic<int> answered{0};
    std::atomic<bool> gone{false};
    std::thread connection([&] {
        while (SendMessage(handle, WM_CONNECTION_EVENT) == 1)
            ++answered;
        gone = true;
    });
    // More than ten answers show that the sender is in full flow when the window is destroyed.
    ASSERT_TRUE(WaitFor([&] { return answered > 10; }));
    window->DestroyWindow();
    // Waits with a time limit before join(), which has none and would turn a stuck sender into a
    // hung test.
    ASSERT_TRUE(WaitFor([&] { return gone.load(); }, 2000));
    connection.join();
}

TEST(UiMessageLoop, IdleHandlersRunWhenTheLoopIsAboutToWait) {
    auto& loop = *CMessageLoop::Current();
    CountingIdle removed;
    loop.AddIdleHandler(&removed);
    loop.RemoveIdleHandler(&removed);
    RecordingWindow window;
    window.Create();
    // Idle after the message, in the main loop and inside a box's loop.
    struct Probe : IIdleHandler {
        RecordingWindow& window;
        bool afterMessage = false;
        bool nested = false;
        explicit Probe(RecordingWindow& w) : window(w) {}
        // Works in two stages. Once WM_TEST has been handled, the first idle call schedules a box
        // by timer, so that it opens outside this handler. An idle call from the box's nested loop
        // then ends the box and posts the quit that lets Run() return 0.
        bool OnIdle() override {
            if (window.Count(WM_TEST) == 1 && !afterMessage) {
                afterMessage = true;
                EXPECT_FALSE(CMessageLoop::Current()->InNestedLoop());
                QTimer::singleShot(0, [this] { MessageBox(&window, "idle", "", MB_OK); });
            } else if (CMessageLoop::Current()->InNestedLoop() && !nested) {
                nested = true;
                EndDialog(GetActiveWindow(), IDOK);
                PostQuitMessage(0);
            }
            return false;
        }
    } probe(window);
    loop.AddIdleHandler(&probe);
    PostMessage(window.Handle(), WM_TEST);
    EXPECT_EQ(loop.Run(), 0);
    loop.RemoveIdleHandler(&probe);
    EXPECT_TRUE(probe.afterMessage);
    EXPECT_TRUE(probe.nested); // idle work goes on while a box is open
    EXPECT_EQ(removed.calls, 0);
}

TEST(UiMessageLoop, MessageFiltersSeeKeysBeforeTheirWidgetNewestFirst) {
    auto& loop = *CMessageLoop::Current();
    RecordingWindow window;
    window.Create();
    auto* edit = new QLineEdit(&window);
    int returns = 0;
    QObject::connect(edit, &QLineEdit::returnPressed, [&] { ++returns; });
    window.show();
    window.activateWindow();
    edit->setFocus();
    // Key events need a focused edit, and activation is not immediate, so the keys wait for it.
    ASSERT_TRUE(WaitFor([&] { return edit->hasFocus(); }));
    KeyFilter older;
    KeyFilter newer;
    newer.consumeKey = VK_RETURN;
    loop.AddMessageFilter(&older);
    loop.AddMessageFilter(&newer);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(returns, 0); // consumed before the edit saw it
    EXPECT_EQ(newer.seen, std::vector<int>{VK_RETURN});
    // The filter added last is asked first, and a consumed key goes no further, so the older one
    // saw nothing.
    EXPECT_TRUE(older.seen.empty());
    // With Ctrl held the newer filter declines, so the key passes both filters and reaches the
    // edit.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(returns, 1);
    // Once, not once per parent it travels to.
    EXPECT_EQ(std::count(older.seen.begin(), older.seen.end(), VK_RETURN), 1);
    QTest::keyClick(edit, Qt::Key_A);
    EXPECT_EQ(edit->text(), "a");
    // Filters get the virtual key, which is the capital letter even though the edit receives a
    // small one.
    EXPECT_EQ(newer.seen.back(), 'A');
    // Both filters are locals that the loop knows by pointer, so they are removed before they go
    // out of scope.
    loop.RemoveMessageFilter(&newer);
    loop.RemoveMessageFilter(&older);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(returns, 2);
}

TEST(UiMessageLoop, TheQuitMessageEndsRunWithItsCode) {
    RecordingWindow window;
    window.Create();
    bool handledFirst = false;
    // Run from a timer, so that both the message and the quit are posted while Run() is already
    // going.
    QTimer::singleShot(0, [&] {
        PostMessage(window.Handle(), WM_TEST);
        PostQuitMessage(5);
    });
    EXPECT_EQ(CMessageLoop::Current()->Run(), 5);
    handledFirst = window.Count(WM_TEST) == 1;
    EXPECT_TRUE(handledFirst); // what was queued before the quit was handled
}

TEST(UiMessageLoop, VirtualKeys) {
    // The keypad's Enter maps to the same code as Return, and Shift+Tab, which Qt reports as
    // Backtab, to plain Tab. Digits keep their character code, and a key without a counterpart
    // gives 0.
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Enter), VK_RETURN);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Backtab), VK_TAB);
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_7), '7');
    EXPECT_EQ(VirtualKeyFromQt(Qt::Key_F35), 0);
}

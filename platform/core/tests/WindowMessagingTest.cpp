/*
 * Exercises posting and sending between threads with real threads and message loops. A window
 * belongs to the thread that constructs it, so tests needing a window elsewhere create and destroy
 * it through WindowThread::Invoke, which runs code on that thread by sending to a control window
 * and waiting. The tests cover order, windows that go while messages are under way, nested loops,
 * handlers that throw and quitting, and end with a stress run. Results of 0 mean that a send was
 * not answered, so the handlers that must prove they ran return something else.
 */
#include "platform/core/WindowMessaging.h"

#include "platform/core/PlainMessageLoop.h"
#include "platform/core/ThreadMessageQueue.h"
#include "platform/core/WindowRegistration.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

constexpr UINT WM_TEST = WM_USER + 1;
constexpr UINT WM_RUN = WM_USER + 2; // wParam: a std::function<void()>* to call

// A window whose handler the test chooses; registered on the constructing
// thread.
class TestWindow : public IMessageTarget {
public:
    using Handler = std::function<LRESULT(UINT, WPARAM, LPARAM)>;
    explicit TestWindow(Handler handler = {}) : m_handler(std::move(handler)), m_handle(*this) {}

    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        m_thread = std::this_thread::get_id();
        ++m_count;
        // Handled before the test's own handler. The pointer refers to the sender's function
        // object, which stays valid because the sender waits; the 1 tells Invoke that the function
        // really ran.
        if (message == WM_RUN) {
            (*reinterpret_cast<std::function<void()>*>(wParam))();
            return 1;
        }
        return m_handler ? m_handler(message, wParam, lParam) : 0;
    }

    WindowHandle Handle() const { return m_handle.Handle(); }
    void Release() { m_handle.Release(); }
    int Count() const { return m_count; }
    std::thread::id Thread() const { return m_thread; }

private:
    // Declared before m_handle and so destroyed after it: the handler still exists while the
    // registration is being released.
    Handler m_handler;
    CWindowRegistration m_handle;
    std::atomic<int> m_count{0};
    std::thread::id m_thread;
};

// A plain thread with a message loop and a window through which the test runs
// code on that thread.
class WindowThread {
public:
    // Returns once the thread has its loop and control window, so Invoke and Loop can be used
    // straight away. The loop pointer is stored before the promise is fulfilled, which makes it
    // visible here after get().
    WindowThread() {
        std::promise<WindowHandle> ready;
        auto handle = ready.get_future();
        m_thread = std::thread([this, &ready] {
            CPlainMessageLoop loop;
            m_loop = &loop;
            // Declared after the loop, so it is released first, and on its own thread, when the
            // lambda ends.
            TestWindow control;
            ready.set_value(control.Handle());
            m_exitCode = loop.Run();
        });
        m_control = handle.get();
    }
    ~WindowThread() { Stop(); }

    // Runs fn on the thread and waits for it.
    void Invoke(std::function<void()> fn) {
        ASSERT_EQ(SendMessage(m_control, WM_RUN, reinterpret_cast<WPARAM>(&fn)), 1);
    }
    CPlainMessageLoop& Loop() { return *m_loop; }
    void Stop() {
        if (!m_thread.joinable())
            return;
        // The quit has to be posted from inside the thread, because PostQuitMessage addresses the
        // calling thread's queue. A second Stop, such as the destructor's after an explicit one,
        // finds nothing to join and returns above.
        Invoke([] { PostQuitMessage(7); });
        m_thread.join();
    }
    // Meaningful after Stop: the thread writes the code when its loop ends, and the join makes it
    // visible. Until then it is -1.
    int ExitCode() const { return m_exitCode; }

private:
    std::thread m_thread;
    WindowHandle m_control;
    CPlainMessageLoop* m_loop = nullptr;
    int m_exitCode = -1;
};

} // namespace

TEST(WindowMessaging, PostsArriveInOrderOnTheWindowsThread) {
    std::vector<WPARAM> seen;
    TestWindow window([&](UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_TEST)
            seen.push_back(wParam);
        return 0;
    });
    std::thread poster([&] {
        for (WPARAM i = 0; i < 100; ++i)
            EXPECT_TRUE(PostMessage(window.Handle(), WM_TEST, i));
    });
    // With the poster finished, all 100 messages are queued, so a single PumpPending must handle
    // exactly that many.
    poster.join();
    CPlainMessageLoop loop;
    EXPECT_EQ(loop.PumpPending(), 100u);
    ASSERT_EQ(seen.size(), 100u);
    for (WPARAM i = 0; i < 100; ++i)
        EXPECT_EQ(seen[i], i);
    EXPECT_EQ(window.Thread(), std::this_thread::get_id());
}

TEST(WindowMessaging, PostsToAWindowThatIsGoneAreDropped) {
    CPlainMessageLoop loop;
    auto window = std::make_unique<TestWindow>();
    auto handle = window->Handle();
    EXPECT_TRUE(PostMessage(handle, WM_TEST));
    window.reset(); // queued before it went: never delivered
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_FALSE(PostMessage(handle, WM_TEST));
    EXPECT_EQ(SendMessage(handle, WM_TEST), 0);
    EXPECT_EQ(loop.PumpPending(), 1u); // taken and dropped
    EXPECT_FALSE(PostMessage(WindowHandle(), WM_TEST));
}

TEST(WindowMessaging, HandlesAreNeverReused) {
    WindowHandle first;
    {
        TestWindow window;
        first = window.Handle();
    }
    // Registered after the first window was taken out of the table, which is when a reused number
    // would show. The registry's counter just goes up.
    TestWindow second;
    EXPECT_NE(second.Handle(), first);
    EXPECT_TRUE(IsWindow(second.Handle()));
    EXPECT_FALSE(IsWindow(first));
}

TEST(WindowMessaging, SendFromAnotherThreadWaitsForTheHandler) {
    WindowThread ui;
    std::unique_ptr<TestWindow> window;
    ui.Invoke([&] {
        window = std::make_unique<TestWindow>([](UINT, WPARAM wParam, LPARAM lParam) {
            // The delay makes a send that failed to wait for its handler return without the sum,
            // 40 + 2 = 42.
            std::this_thread::sleep_for(20ms);
            return static_cast<LRESULT>(wParam) + lParam;
        });
    });
    EXPECT_EQ(SendMessage(window->Handle(), WM_TEST, 40, 2), 42);
    EXPECT_NE(window->Thread(), std::this_thread::get_id());
    // The window must go on its own thread: Unregister throws on another one while the owner still
    // runs.
    ui.Invoke([&] { window.reset(); });
}

TEST(WindowMessaging, SendOnTheWindowsOwnThreadCallsAtOnce) {
    TestWindow window([](UINT, WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam); });
    EXPECT_EQ(SendMessage(window.Handle(), WM_TEST, 5), 5); // no loop runs here
}

TEST(WindowMessaging, SendReturnsAtOnceWhenTheWindowGoesWhileItWaits) {
    WindowThread ui;
    std::unique_ptr<TestWindow> window;
    std::atomic<bool> handled{false};
    ui.Invoke([&] {
        window = std::make_unique<TestWindow>([&](UINT, WPARAM, LPARAM) {
            handled = true;
            return 1;
        });
    });
    std::future<LRESULT> sender;
    ui.Invoke([&] {
        // The window's thread is busy here; a send arrives and waits its turn.
        sender =
            std::async(std::launch::async, [&] { return SendMessage(window->Handle(), WM_TEST); });
        // Waits until the send has reached this thread's queue. Releasing sooner would test a send
        // to a window already gone, not one that is waiting.
        while (!CThreadMessageQueue::Current()->HasWork())
            std::this_thread::yield();
        // Release finishes the filed send with 0 from here. The thread is still inside Invoke, so
        // its loop had no chance to do it.
        window->Release();
        // Released before the thread gets back to its loop.
        EXPECT_EQ(sender.wait_for(5s), std::future_status::ready);
    });
    EXPECT_EQ(sender.get(), 0);
    EXPECT_FALSE(handled);
    ui.Invoke([&] { window.reset(); });
}

TEST(WindowMessaging, SendBeingHandledWaitsForItsHandlerEvenWhenTheWindowGoes) {
    WindowThread ui;
    std::unique_ptr<TestWindow> window;
    ui.Invoke([&] {
        window = std::make_unique<TestWindow>([&](UINT, WPARAM wParam, LPARAM) {
            // By now the send has been claimed and is off the slot's pending list, so Release does
            // not finish it, and the sender waits on for the real result. The window is released
            // but not destroyed, because it owns the handler that is running.
            window->Release();
            std::this_thread::sleep_for(20ms);
            *reinterpret_cast<int*>(wParam) = 42; // the sender's data is still there
            return 1;
        });
    });
    int answer = 0;
    EXPECT_EQ(SendMessage(window->Handle(), WM_TEST, reinterpret_cast<WPARAM>(&answer)), 1);
    EXPECT_EQ(answer, 42);
    ui.Invoke([&] { window.reset(); });
}

TEST(WindowMessaging, SendsAreServedInsideANestedLoop) {
    WindowThread ui;
    std::unique_ptr<TestWindow> window;
    std::atomic<int> sends{0};
    std::atomic<bool> nestedStarted{false};
    std::atomic<int> nestedResult{0}; // 1 done, 2 timed out

    ui.Invoke([&] {
        window = std::make_unique<TestWindow>([&](UINT message, WPARAM, LPARAM) {
            if (message == WM_TEST)
                return static_cast<LRESULT>(++sends);
            // A modal loop: runs until three sends have been answered.
            nestedStarted = true;
            // The third send makes the condition true and gives 1; if the sends were not served in
            // here, the wait would end after 5 seconds with 2.
            nestedResult = ui.Loop().RunUntil([&] { return sends == 3; }, 5s) ? 1 : 2;
            return LRESULT(0);
        });
    });
    // Posted, not sent: a sender would be stuck until the nested loop ended, and that loop waits
    // for the three sends this thread makes next.
    ASSERT_TRUE(PostMessage(window->Handle(), WM_NULL));
    while (!nestedStarted)
        std::this_thread::yield();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(SendMessage(window->Handle(), WM_TEST), i);
    // The third send can return before RunUntil has noticed it, so the result may still be 0 at
    // this point.
    while (nestedResult == 0)
        std::this_thread::yield();
    EXPECT_EQ(nestedResult, 1);
    ui.Invoke([&] { window.reset(); });
}

TEST(WindowMessaging, TwoThreadsSendingToEachOtherBothFinish) {
    WindowThread a;
    WindowThread b;
    std::unique_ptr<TestWindow> windowA;
    std::unique_ptr<TestWindow> windowB;
    a.Invoke([&] {
        windowA = std::make_unique<TestWindow>([&](UINT message, WPARAM, LPARAM) {
            // Each leg uses its own message number, so the exchange ends after three handlers: a
            // gets WM_TEST and sends to b, b sends back to a, and that last one returns 10.
            return message == WM_TEST ? SendMessage(windowB->Handle(), WM_TEST + 10) + 1 : 10;
        });
    });
    b.Invoke([&] {
        windowB = std::make_unique<TestWindow>([&](UINT message, WPARAM, LPARAM) {
            // While a waits for this send, b sends back to a.
            return message == WM_TEST + 10 ? SendMessage(windowA->Handle(), WM_TEST + 20) + 100 : 0;
        });
    });
    // The results add up on the way back: 10 from a, plus 100 in b is 110, plus 1 in a is 111. It
    // works only if a serves b's send while it is itself waiting for b.
    EXPECT_EQ(SendMessage(windowA->Handle(), WM_TEST), 111);
    a.Invoke([&] { windowA.reset(); });
    b.Invoke([&] { windowB.reset(); });
}

TEST(WindowMessaging, SendToAWindowWhoseThreadEndedReturnsAtOnce) {
    WindowHandle orphan;
    std::unique_ptr<TestWindow> window;
    std::thread([&] {
        window = std::make_unique<TestWindow>();
        orphan = window->Handle();
    }).join();
    // The window is still registered here; the end of its thread is what makes the send give up
    // and the post fail.
    EXPECT_EQ(SendMessage(orphan, WM_TEST), 0);
    EXPECT_FALSE(PostMessage(orphan, WM_TEST));
    window.reset(); // its thread is gone, so it may go here
}

TEST(WindowMessaging, AThrowingHandlerReleasesItsSender) {
    std::promise<WindowHandle> ready;
    std::promise<void> stopped;
    std::thread ui([&] {
        CPlainMessageLoop loop;
        // The return type is spelled out because a lambda that only throws would be deduced as
        // void.
        TestWindow window(
            [](UINT, WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("handler failed"); });
        ready.set_value(window.Handle());
        // The exception passes through Run to its caller and ends the loop, while the sender on
        // the other thread still gets its 0.
        EXPECT_THROW(loop.Run(), std::runtime_error);
        stopped.set_value();
    });
    auto handle = ready.get_future().get();
    EXPECT_EQ(SendMessage(handle, WM_TEST), 0);
    stopped.get_future().get();
    ui.join();
}

TEST(WindowMessaging, QuitEndsTheLoopWithItsCodeAlsoFromANestedLoop) {
    CPlainMessageLoop loop;
    bool nestedEnded = false;
    TestWindow window([&](UINT, WPARAM, LPARAM) {
        PostQuitMessage(3);
        // The condition is never true, so the quit has to end this inner loop. It must then also
        // reach the outer Run, which returns the code 3.
        nestedEnded = !loop.RunUntil([] { return false; }, 5s);
        return 0;
    });
    PostMessage(window.Handle(), WM_TEST);
    EXPECT_EQ(loop.Run(), 3);
    EXPECT_TRUE(nestedEnded);
    EXPECT_FALSE(CThreadMessageQueue::Current()->HasWork()); // the quit went once
    WindowThread thread;
    thread.Stop();
    EXPECT_EQ(thread.ExitCode(), 7);
}

// Threads post and send while the window thread makes and destroys windows:
// every send returns, every answered send was handled once, and nothing runs
// on a window after it went.
TEST(WindowMessaging, StressPostAndSendWhileWindowsComeAndGo) {
    constexpr int Windows = 8;
    constexpr int Senders = 4;
    constexpr int Rounds = 400;
    WindowThread ui;
    // Handle numbers are shared as atomics, so the senders can pick one while the window thread
    // replaces windows. They do not touch the window objects.
    std::vector<std::atomic<std::uint64_t>> handles(Windows);
    std::vector<std::unique_ptr<TestWindow>> windows(Windows);
    std::atomic<int> handled{0};
    std::atomic<bool> stop{false};
    auto make = [&](int i) {
        // The old window goes first. Until the new number is stored below, senders still read the
        // old one, and their messages are dropped or their sends return 0.
        windows[i].reset();
        windows[i] = std::make_unique<TestWindow>([&](UINT message, WPARAM, LPARAM) {
            if (message == WM_TEST)
                ++handled;
            return LRESULT(1);
        });
        handles[i] = windows[i]->Handle().Value();
    };
    ui.Invoke([&] {
        for (int i = 0; i < Windows; ++i)
            make(i);
    });
    std::atomic<int> answered{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < Senders; ++s) {
        senders.emplace_back([&, s] {
            std::mt19937 random(s);
            while (!stop) {
                auto handle = WindowHandle::FromValue(handles[random() % Windows]);
                // About half the traffic is posts, which the handler does not count; they just
                // keep the queues busy. A send counts as answered when it returns the handler's 1.
                if (random() % 2)
                    PostMessage(handle, WM_NULL);
                else if (SendMessage(handle, WM_TEST) == 1)
                    ++answered;
            }
        });
    }
    // The rounds go on until some send was answered: on a busy machine the
    // senders may not have run at all during the first ones.
    std::mt19937 random(99);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int round = 0;
         round < Rounds || (answered == 0 && std::chrono::steady_clock::now() < giveUp); ++round)
        ui.Invoke([&] { make(random() % Windows); });
    stop = true;
    // Both counters are final once the senders have finished, since each send has returned by
    // then.
    for (auto& sender : senders)
        sender.join();
    ui.Invoke([&] { windows.clear(); });
    // A send abandoned by a vanishing window returns 0 without running the handler, so neither
    // counter moves. A difference would mean a handled send lost its answer or ran twice.
    EXPECT_EQ(handled.load(), answered.load());
    EXPECT_GT(answered.load(), 0);
}

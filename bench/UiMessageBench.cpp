// What a message from a connection or download thread costs until its
// handler runs on the user-interface thread: the latency of one post, the
// posts per second a burst reaches, and the round trip of a send. The same
// thread's send, a plain function call through the window procedure, is the
// floor.
#include "platform/core/WindowMessaging.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QEventLoop>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace Platform;
using Clock = std::chrono::steady_clock;

namespace {

constexpr UINT WM_BENCH = WM_USER + 7;

// Counts what reaches it and ends the running loop at a target count.
class BenchWindow : public CWindow {
public:
    std::atomic<long> handled{0};
    long target = 0;
    QEventLoop* loop = nullptr;
    Clock::time_point lastStamp;
    Clock::duration latency{};

protected:
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != WM_BENCH)
            return false;
        if (wParam != 0) {
            latency = Clock::now() - Clock::time_point(Clock::duration(wParam));
        }
        result = 1;
        if (++handled == target && loop)
            loop->quit();
        return true;
    }
};

void RunUntilHandled(BenchWindow& window, long target) {
    if (window.handled >= target)
        return;
    QEventLoop loop;
    window.target = target;
    window.loop = &loop;
    loop.exec();
    window.loop = nullptr;
}

void BM_PostLatency(benchmark::State& state) {
    BenchWindow window;
    window.Create();
    std::atomic<long> go{0};
    std::atomic<bool> stop{false};
    std::thread poster([&] {
        long done = 0;
        while (!stop) {
            if (go.load() == done) {
                std::this_thread::yield();
                continue;
            }
            ++done;
            auto stamp = static_cast<WPARAM>(Clock::now().time_since_epoch().count());
            PostMessage(window.Handle(), WM_BENCH, stamp);
        }
    });
    long count = 0;
    for (auto _ : state) {
        ++go;
        RunUntilHandled(window, ++count);
        state.SetIterationTime(std::chrono::duration<double>(window.latency).count());
    }
    stop = true;
    poster.join();
}
BENCHMARK(BM_PostLatency)->UseManualTime();

void BM_PostThroughput(benchmark::State& state) {
    const long burst = state.range(0);
    BenchWindow window;
    window.Create();
    long total = 0;
    for (auto _ : state) {
        std::thread poster([&] {
            for (long i = 0; i < burst; ++i)
                PostMessage(window.Handle(), WM_BENCH);
        });
        total += burst;
        RunUntilHandled(window, total);
        poster.join();
    }
    state.SetItemsProcessed(total);
}
BENCHMARK(BM_PostThroughput)->Arg(10000)->Unit(benchmark::kMillisecond);

// One iteration is a batch of sends; the time shown is the batch's, and
// seconds_per_send the round trip of one send as the sender sees it.
void BM_SendFromAnotherThread(benchmark::State& state) {
    BenchWindow window;
    window.Create();
    long total = 0;
    const long batch = 1000;
    for (auto _ : state) {
        Clock::duration spent{};
        std::thread sender([&] {
            auto start = Clock::now();
            for (long i = 0; i < batch; ++i)
                SendMessage(window.Handle(), WM_BENCH);
            spent = Clock::now() - start;
        });
        total += batch;
        RunUntilHandled(window, total);
        sender.join();
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
    }
    state.counters["seconds_per_send"] = benchmark::Counter(
        static_cast<double>(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SendFromAnotherThread)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SendOnTheSameThread(benchmark::State& state) {
    BenchWindow window;
    window.Create();
    for (auto _ : state)
        benchmark::DoNotOptimize(SendMessage(window.Handle(), WM_BENCH));
}
BENCHMARK(BM_SendOnTheSameThread);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    CMessageLoop loop;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

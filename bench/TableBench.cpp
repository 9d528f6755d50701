// What a table window costs: one full repaint of a 10-seat table mid-hand
// (the frame composed and presented) beside a plain copy of an image of the
// table's size; 24 windows, each with its own table graphics and animator,
// playing a looped hand with animation on for 10 s of timer time (process
// CPU time and peak resident memory as counters), once as the view's test
// widgets and once as real table windows over the default skin; and the
// wall time of one card move and one chip move on the real timers.
#include "clients/common/dialogs/TableDlg.h"
#include "clients/common/dialogs/tests/GameStates.h"
#include "clients/common/dialogs/tests/TableFixture.h"
#include "platform/ui/SystemClock.h"
#include "protocol/TextConverter.h"
#include "skin/res/ResProvider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <iostream>
#include <sys/resource.h>

using namespace GameStates;
using Poker::CAnimationEvent;
using Poker::CClientGameState;

namespace {

constexpr int Seats = 10;
constexpr int NoSeat = static_cast<int>(NoIndex);

CClientGameState MidHand() {
    auto state = Playing(Seats);
    state.clientIdx = 0;
    state.activeIdx = 3;
    state.dealerIdx = 7;
    state.desk.cards = {0, 21, 30};
    state.desk.pot = 2350;
    state.sidePots = {2000, 350};
    for (int seat = 0; seat < Seats; ++seat) {
        auto& s = state.seats[static_cast<std::size_t>(seat)];
        s.cards = {-1, -1};
        s.bet = seat % 3 == 0 ? 0 : 200 * seat + 85;
    }
    state.seats[0].cards = {48, 49};
    return state;
}

// One hand of ten seats: the button moves, two cards each, bets, the flop,
// bets, the pot to a winner, and back to waiting.
struct CScriptStep {
    CClientGameState state;
    std::vector<CAnimationEvent> events;
};

std::vector<CScriptStep> LoopedHand() {
    std::vector<CScriptStep> script;
    auto state = Playing(Seats, 0);
    script.push_back({state, {}});
    state.tableState = 1;
    state.dealerIdx = 1;
    std::vector<CAnimationEvent> deal{Event(5, NoSeat)};
    for (int round = 0; round < 2; ++round)
        for (int seat = 0; seat < Seats; ++seat) {
            state.seats[static_cast<std::size_t>(seat)].cards.push_back(-1);
            deal.push_back(Event(1, seat));
        }
    script.push_back({state, deal});
    std::vector<CAnimationEvent> bets;
    for (int seat = 0; seat < Seats; ++seat) {
        state.seats[static_cast<std::size_t>(seat)].bet = 200;
        state.seats[static_cast<std::size_t>(seat)].cash -= 200;
        bets.push_back(Event(9, seat, 3));
        bets.push_back(Event(4, seat, 0, 200));
    }
    script.push_back({state, bets});
    for (auto& seat : state.seats)
        seat.bet = 0;
    state.desk.pot = 2000;
    state.sidePots = {2000};
    state.desk.cards = {0, 21, 30};
    script.push_back(
        {state, {Event(3, NoSeat, 0), Event(2, NoSeat), Event(2, NoSeat), Event(2, NoSeat)}});
    state.tableState = 2;
    state.desk.pot = 0;
    state.sidePots = {0};
    state.seats[4].cash += 2000;
    script.push_back({state, {Event(7, 4, 0, 2000), Event(10, 4)}});
    return script;
}

void PresentFrame(CTestTable& table, QImage& screen) {
    QPainter painter(&screen);
    table.TableDrawing().CopyFrame({0, 0}, {0, 0}, screen.width(), screen.height(), painter);
    table.PaintSprites(painter);
}

void BM_TableFullRepaint(benchmark::State& run) {
    CFixtureSkin skin;
    CTestTable table(skin, FixtureTable(Seats));
    table.ReceiveGameState(*Message(MidHand()), false, false);
    table.SetClockLeft(12000);
    QImage screen(CFixtureSkin::Width, CFixtureSkin::Height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : run) {
        table.TableDrawing().Draw();
        PresentFrame(table, screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_TableFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_PlainFrameCopy(benchmark::State& run) {
    QImage frame(CFixtureSkin::Width, CFixtureSkin::Height, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::darkGreen);
    QImage screen(frame.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : run) {
        QPainter painter(&screen);
        painter.drawImage(0, 0, frame);
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_PlainFrameCopy)->Unit(benchmark::kMicrosecond);

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double PeakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// 10 s of timer time on the manual clock, in the steps of the fastest timer;
// every window is shown, so each step's paints reach the off-screen surface.
// make builds one shown table; count adds the counters of the tables.
template <class TTable, class Make, class Count>
void PlayTwentyFourTables(benchmark::State& run, Make make, Count count) {
    constexpr int Tables = 24;
    constexpr unsigned Tick = 16;
    constexpr unsigned Duration = 10000;
    const auto script = LoopedHand();
    for (auto _ : run) {
        Platform::CManualClock clock(1000);
        Platform::SetClock(&clock);
        std::vector<std::unique_ptr<TTable>> tables;
        std::vector<std::size_t> next(Tables, 0);
        for (int i = 0; i < Tables; ++i)
            tables.push_back(make());
        QCoreApplication::processEvents();
        const double cpuBefore = CpuSeconds();
        long steps = 0;
        for (unsigned elapsed = 0; elapsed < Duration; elapsed += Tick) {
            for (int i = 0; i < Tables; ++i) {
                auto& table = *tables[static_cast<std::size_t>(i)];
                if (table.IsAnimating() || table.QueueSize() > 1)
                    continue;
                const auto& step = script[next[static_cast<std::size_t>(i)]++ % script.size()];
                table.ReceiveGameState(*Message(step.state, step.events), true, false);
            }
            clock.Advance(Tick);
            QCoreApplication::processEvents();
            ++steps;
        }
        const double cpu = CpuSeconds() - cpuBefore;
        run.counters["cpu_cores"] = cpu / (Duration / 1000.0);
        run.counters["cpu_s"] = cpu;
        run.counters["peak_rss_mb"] = PeakResidentMb();
        run.counters["steps"] = static_cast<double>(steps);
        double states = 0;
        for (std::size_t played : next)
            states += static_cast<double>(played);
        run.counters["states"] = states;
        count(run, tables);
        tables.clear();
        Platform::SetClock(nullptr);
    }
}

void BM_TwentyFourTablesPlayingForTenSeconds(benchmark::State& run) {
    std::vector<std::unique_ptr<CFixtureSkin>> skins;
    PlayTwentyFourTables<CTestTable>(
        run,
        [&] {
            skins.push_back(std::make_unique<CFixtureSkin>());
            auto table = std::make_unique<CTestTable>(*skins.back(), FixtureTable(Seats));
            table->show();
            return table;
        },
        [](benchmark::State& state, const std::vector<std::unique_ptr<CTestTable>>& tables) {
            // That the tables really moved: full redraws and sprite rectangles.
            double redraws = 0;
            double rectangles = 0;
            for (const auto& table : tables) {
                redraws += table->m_fullRedraws;
                rectangles += static_cast<double>(table->m_invalidated.size());
            }
            state.counters["full_redraws"] = redraws;
            state.counters["sprite_rects"] = rectangles;
        });
}
BENCHMARK(BM_TwentyFourTablesPlayingForTenSeconds)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same on real table windows over the default skin, without a server.
void BM_TwentyFourTableWindowsPlayingForTenSeconds(benchmark::State& run) {
    InitTextConverters();
    TheSkinResources.Load(BENCH_DEFAULT_SKIN "/");
    static const bool resDocument = (TheResProvider.Initialize(), true);
    (void)resDocument;
    TheResProvider.Load(BENCH_DEFAULT_SKIN "/res.xml");
    Poker::CTableInfo info = FixtureTable(Seats);
    info.id = GameStates::TableId;
    PlayTwentyFourTables<CTableDlg>(
        run,
        [&] {
            auto table = std::make_unique<CTableDlg>(info, nullptr, nullptr);
            table->Create();
            table->show();
            return table;
        },
        [](benchmark::State&, const std::vector<std::unique_ptr<CTableDlg>>&) {});
    TheSkinResources.Release();
}
BENCHMARK(BM_TwentyFourTableWindowsPlayingForTenSeconds)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One move on the system clock's real timers, waited for in the event loop.
double MoveWallMs(const CClientGameState& shown, const CClientGameState& next,
                  const CAnimationEvent& event) {
    CFixtureSkin skin;
    CTestTable table(skin, FixtureTable(Seats));
    table.show();
    table.ReceiveGameState(*Message(shown), true, false);
    QElapsedTimer timer;
    timer.start();
    table.ReceiveGameState(*Message(next, {event}), true, false);
    while (table.IsAnimating() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void BM_OneCardAndOneChipMove(benchmark::State& run) {
    auto shown = Playing(Seats);
    auto dealt = shown;
    dealt.seats[3].cards = {-1};
    auto betting = shown;
    betting.seats[3].bet = 400;
    auto pot = shown;
    pot.desk.pot = 400;
    pot.sidePots = {400};
    for (auto _ : run) {
        run.counters["card_move_ms"] = MoveWallMs(shown, dealt, Event(1, 3));
        run.counters["chip_move_ms"] = MoveWallMs(betting, pot, Event(3, NoSeat, 0));
    }
}
BENCHMARK(BM_OneCardAndOneChipMove)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    if (QFontDatabase::addApplicationFont(BENCH_FONT_FILE) < 0) {
        std::cerr << "cannot load " << BENCH_FONT_FILE << '\n';
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

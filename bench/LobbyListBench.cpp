// The lobby's tables list at 10,000 rows: a list applied (rows replaced,
// filtered, sorted by name, the selection kept, the model reset), a re-sort
// and a re-filter, and one row's player count changed and sorted again;
// beside copying the records, the floor of applying a list.
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/LobbyIds.h"
#include "clients/common/dialogs/LobbySortOrder.h"
#include "net/GameConnection.h"
#include "platform/ui/Application.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageLoop.h"
#include "protocol/TextConverter.h"
#include "skin/res/ResProvider.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>

namespace {

// Times one lobby window that main builds once and the benchmarks reach through a global pointer.
// Its sort column, tab and rows persist, so a benchmark starts from what the previous one left
// there. The last benchmark bypasses the window and drives the index functions on its own row
// list. The application object must exist before the lobby and outlive it.
constexpr int RowCount = 10000;

// The rows are the same on every run. Since 7919 shares no factor with 10,000, every name is
// different and they come out of order: the first three are Table 0, Table 7919 and Table 5838.
std::vector<Poker::CTableInfo> MakeTables() {
    std::vector<Poker::CTableInfo> rows(RowCount);
    for (int i = 0; i < RowCount; ++i) {
        Poker::CTableInfo& row = rows[static_cast<std::size_t>(i)];
        row.id = i + 1;
        row.name = "Table " + std::to_string((i * 7919) % RowCount);
        row.mt = i % 3 ? 'P' : 'R';
        row.baseStake = 50 * (1 + i % 9);
        row.potType = "FPU"[i % 3];
        row.players = i % 7;
        row.seats = i % 2 ? 6 : 10;
        row.handsPerHour = (i * 31) % 120;
        row.avgPot = (i * 97) % 50000;
    }
    return rows;
}

// One lobby over the default skin for the whole run; its lobby server is a
// port nobody listens on.
struct LobbyBench {
    LobbyBench() {
        InitTextConverters();
        TheSkinResources.Load(SKIN_SOURCE_DIR);
        TheResProvider.Initialize();
        TheResProvider.Load(std::string(SKIN_SOURCE_DIR) + "res.xml");
        const std::string ini = (folder.path() + "/Client.ini").toStdString();
        // The stream is a temporary, so the file is written and closed when this statement ends,
        // before the lobby is given its path.
        std::ofstream(ini) << "[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=9\n";
        lobby = std::make_unique<CClientMainDlg>(LobbySettingsSource{ini});
        lobby->Create();
        lobby->Dispatch(Platform::WM_COMMAND, Platform::MakeWParam(IDC_ALL_MONEY_TAB, 0));
        lobby->SetTableRows(rows);
        lobby->TablesList().OnColumnClick(0);
        lobby->TablesList().Window()->SelectRow(RowCount / 2);
    }
    QTemporaryDir folder;
    // Initialized before the constructor body, which passes the rows to the lobby. On destruction
    // the lobby goes first, while the folder still exists.
    const std::vector<Poker::CTableInfo> rows = MakeTables();
    std::unique_ptr<CClientMainDlg> lobby;
};

LobbyBench* TheBench = nullptr;

void BM_CopyRecords(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Poker::CTableInfo> copy = TheBench->rows;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_CopyRecords)->Unit(benchmark::kMillisecond);

void BM_ApplyTables(benchmark::State& state) {
    CClientMainDlg& lobby = *TheBench->lobby;
    for (auto _ : state) {
        lobby.SetTableRows(TheBench->rows);
        benchmark::DoNotOptimize(lobby.TablesList().Window()->SelectedRow());
    }
}
BENCHMARK(BM_ApplyTables)->Unit(benchmark::kMillisecond);

// Each click on the same column reverses it.
void BM_Resort(benchmark::State& state) {
    CClientMainDlg& lobby = *TheBench->lobby;
    const int column = static_cast<int>(state.range(0));
    for (auto _ : state)
        lobby.TablesList().OnColumnClick(column);
}
BENCHMARK(BM_Resort)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_Refilter(benchmark::State& state) {
    CClientMainDlg& lobby = *TheBench->lobby;
    int tab = 0;
    for (auto _ : state) {
        // Relies on three tab commands having consecutive ids. The offset runs 0, 1, 2, 0, so the
        // figure averages over three different filters.
        lobby.Dispatch(
            Platform::WM_COMMAND,
            Platform::MakeWParam(static_cast<std::uint16_t>(IDC_PLAY_MONEY_TAB + tab), 0));
        tab = (tab + 1) % 3;
    }
}
BENCHMARK(BM_Refilter)->Unit(benchmark::kMillisecond);

void BM_OneRowChangedAndResorted(benchmark::State& state) {
    TableRowList list;
    list.rows = TheBench->rows;
    // SortTableList is given only the list, so the order is set here first. The global keeps this
    // value after the benchmark ends.
    TheLobbySortOrder = {3, true};
    RebuildTableListIndex(list, {});
    SortTableList(list);
    int players = 0;
    for (auto _ : state) {
        // Row 3,333 takes the counts 1 to 9, then 0, and repeats. One changed row still goes
        // through both the rebuild and the sort.
        list.rows[RowCount / 3].players = players = (players + 1) % 10;
        RebuildTableListIndex(list, list.filter);
        SortTableList(list);
        benchmark::DoNotOptimize(list.index.data());
    }
}
BENCHMARK(BM_OneRowChangedAndResorted)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Must precede the application's construction, when Qt picks its platform plugin; a non-empty
    // value already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Platform::CApplication app(argc, argv);
    QFont font(Platform::LoadFontFile(BENCH_FONT_FILE));
    font.setPixelSize(12);
    QApplication::setFont(font);
    Platform::CMessageLoop loop;
    benchmark::Initialize(&argc, argv);
    {
        LobbyBench bench;
        TheBench = &bench;
        benchmark::RunSpecifiedBenchmarks();
        // Cleared while the bench still exists, so the pointer never dangles after the block ends.
        TheBench = nullptr;
    }
    CGameConnection::WaitForAllThreads(std::chrono::seconds(5));
    benchmark::Shutdown();
    return 0;
}

// The client's start, from the body's first step to its main window shown:
// offscreen, with the default skin when the source tree has it (else a small
// skin of the benchmark's own), configured for a local test server. Each run
// closes the window at once, so the shutdown runs too but is not timed.
#include "app/ClientProgram.h"
#include "app/MainDialog.h"
#include "app/PlaceholderMainWindow.h"
#include "platform/core/WindowMessaging.h"
#include "platform/ui/Application.h"
#include "tools/testserver/TestServer.h"

#include <QFontDatabase>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* const SmallSkin = R"(<?xml version="1.0"?><skinfile>
  <resources path=""><resource type="img" path="img"/><resource type="icon" path="icons"/>
    <resource type="sound" path="snd"/><resource type="text" path="txt"/></resources>
  <sounds><actions/></sounds>
  <options><appearance><option name="HandOverButtons" value="true"/></appearance></options>
  <skins><skin name=""/></skins></skinfile>)";

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The program folder: the skin, "Loader.ini" and "Client.ini" for the server.
fs::path MakeProgramFolder(const fs::path& base, const TestServer::CTestServer& server) {
    const fs::path folder = base / "program";
    fs::create_directories(folder);
    if (fs::exists(fs::path(BENCH_DEFAULT_SKIN) / "Resources.xml")) {
        fs::copy(BENCH_DEFAULT_SKIN, folder, fs::copy_options::recursive);
    } else {
        Write(folder / "Resources.xml", SmallSkin);
        Write(folder / "res.xml", "<res-set/>");
    }
    Write(folder / "Loader.ini", "");
    server.Certificate().WriteCa(folder / "testserver-ca.pem");
    Write(folder / "Client.ini",
          "[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=" + std::to_string(server.Port()) +
              "\nCAFile=testserver-ca.pem\n");
    return folder;
}

// The placeholder main window that notes when it is shown and closes.
class CTimedWindow : public CPlaceholderMainWindow {
public:
    explicit CTimedWindow(Clock::time_point& shown) : m_shown(shown) {}

protected:
    void showEvent(QShowEvent* event) override {
        m_shown = Clock::now();
        CPlaceholderMainWindow::showEvent(event);
        Platform::PostMessage(Handle(), Platform::WM_CLOSE);
    }

private:
    Clock::time_point& m_shown;
};

void StartToMainWindow(benchmark::State& state) {
    const fs::path base =
        fs::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid()));
    fs::create_directories(base / "runtime");
    TestServer::CTestServer server(TestServer::CScenario::FromFile(BENCH_LOBBY_SCENARIO));
    server.Start();
    const fs::path folder = MakeProgramFolder(base, server);
    Clock::time_point shown;
    SetMainWindowFactory([&shown] { return std::make_unique<CTimedWindow>(shown); });
    for (auto _ : state) {
        CClientProgram program({folder.string() + "/", (base / "runtime").string()});
        const Clock::time_point start = Clock::now();
        if (program.Run() != ExitNormal) {
            state.SkipWithError("the program did not end normally");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    }
    SetMainWindowFactory(nullptr);
    server.Stop();
    fs::remove_all(base);
}
BENCHMARK(StartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The user's own settings and caches stay untouched.
    const fs::path home =
        fs::temp_directory_path() / ("startup-bench-home-" + std::to_string(::getpid()));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        fs::create_directories(home / name);
        setenv(name, (home / name).c_str(), 1);
    }
    int result = 0;
    {
        Platform::CApplication application(argc, argv);
        if (QFontDatabase::addApplicationFont(BENCH_FONT_FILE) < 0) {
            std::cerr << "cannot load " << BENCH_FONT_FILE << '\n';
            result = 1;
        } else {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
    }
    fs::remove_all(home);
    return result;
}

// What the default skin costs to load: both documents read by the skin
// manager and the res.xml provider, and every window's graphics built by the
// readers the windows use (the five screens and their controls, the
// ten-seat table completed from res.xml, every res.xml control with its
// frames), against the same pictures decoded by the PNG reader alone.
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "skin/CashierGraphics.h"
#include "skin/DialogGraphics.h"
#include "skin/LobbyGraphics.h"
#include "skin/SkinResources.h"
#include "skin/ToursLobbyGraphics.h"
#include "skin/controls/ControlsBackground.h"
#include "skin/graphic/GraphicControl.h"
#include "skin/image/Image.h"
#include "skin/res/ResProvider.h"
#include "skin/table/TableGraphics.h"
#include "tools/skingen/walk/WindowLookups.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string Skin = std::string(SKIN_SOURCE_DIR) + "/";

// Every picture but the avatars and the seat layouts of the other table
// sizes: each file the five screens and a ten-seat table decode, once.
std::vector<std::string> WindowPictures() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Skin + "images")) {
        const std::string path = entry.path().string();
        if (entry.path().extension() != ".png" || path.find("/avatars/") != std::string::npos)
            continue;
        if (path.find("/seats/") != std::string::npos &&
            path.find("seats10.png") == std::string::npos)
            continue;
        files.push_back(path);
    }
    return files;
}

void BM_PicturesDecodedAlone(benchmark::State& state) {
    const auto files = WindowPictures();
    for (auto _ : state)
        for (const auto& file : files) {
            Controls::CImage image;
            image.LoadPng(file);
            benchmark::DoNotOptimize(image);
        }
    state.counters["pictures"] = double(files.size());
}
BENCHMARK(BM_PicturesDecodedAlone)->Unit(benchmark::kMillisecond);

void ReadScreens(const CSkinResources& skin) {
    benchmark::DoNotOptimize(skin.ReadLobbyScreen());
    benchmark::DoNotOptimize(skin.ReadTournamentLobbyScreen());
    benchmark::DoNotOptimize(skin.ReadCashierScreen());
    benchmark::DoNotOptimize(skin.ReadDialogGraphics(true, "aboutscreen"));
    benchmark::DoNotOptimize(skin.ReadDialogGraphics(true, "tourskinmsgbox"));
    for (const auto& screen : SkinWalk::Screens())
        for (const auto& entry : screen.controls)
            benchmark::DoNotOptimize(SkinWalk::ReadEntry(skin, screen, entry, nullptr));
}

void ReadTable(const CSkinResources& skin, Res::CResProvider& provider) {
    auto table = skin.ReadTableScreen(nullptr, 10);
    CTableGraphics::LoadResTableGraphics(provider, "table/tablegraphics", *table);
    benchmark::DoNotOptimize(table);
}

void LoadResWindows(Res::CResProvider& provider) {
    for (const auto& resWindow : SkinWalk::ResWindows()) {
        Controls::CControlsBackground background;
        background.Picture().LoadPng(Skin + resWindow.background);
        Platform::CWindow window;
        for (const auto& lookup : resWindow.controls)
            benchmark::DoNotOptimize(
                SkinWalk::LoadResControl(provider, lookup, window, background));
    }
}

void BM_EveryWindowsGraphics(benchmark::State& state) {
    for (auto _ : state) {
        CSkinResources skin;
        skin.Load(Skin);
        Res::CResProvider provider;
        provider.Initialize();
        provider.Load(Skin + "res.xml");
        ReadScreens(skin);
        ReadTable(skin, provider);
        LoadResWindows(provider);
    }
}
BENCHMARK(BM_EveryWindowsGraphics)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Platform::CApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// What the default skin costs to load: both documents read by the skin
// manager and the res.xml provider, and the pictures a table window, the
// lobby and the dialogs decode, against the same pictures decoded by the PNG
// reader alone. The screen and table readers will add their walk of the
// documents to the first; the second is the floor.
#include "skin/SkinResources.h"
#include "skin/image/Image.h"
#include "skin/res/ResProvider.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string Skin = std::string(SKIN_SOURCE_DIR) + "/";

// Every picture but the avatars and the seat layouts of the other table
// sizes: what the five screens and a ten-seat table decode.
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

void DecodePictures(const std::vector<std::string>& files) {
    for (const auto& file : files) {
        Controls::CImage image;
        image.LoadPng(file);
        benchmark::DoNotOptimize(image);
    }
}

void BM_PicturesDecodedAlone(benchmark::State& state) {
    const auto files = WindowPictures();
    for (auto _ : state)
        DecodePictures(files);
    state.counters["pictures"] = double(files.size());
}
BENCHMARK(BM_PicturesDecodedAlone)->Unit(benchmark::kMillisecond);

void BM_DocumentsAndPictures(benchmark::State& state) {
    const auto files = WindowPictures();
    for (auto _ : state) {
        CSkinResources skin;
        skin.Load(Skin);
        Res::CResProvider provider;
        provider.Initialize();
        provider.Load(Skin + "res.xml");
        benchmark::DoNotOptimize(provider.GetNode("table/tablegraphics"));
        DecodePictures(files);
    }
}
BENCHMARK(BM_DocumentsAndPictures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

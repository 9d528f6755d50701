// Blending one 1024 x 768 premultiplied picture onto another, beside a plain
// copy of the same buffer: the copy is the memory-bandwidth floor that the
// blend is measured against.
#include "skin/image/Image.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr int Width = 1024;
constexpr int Height = 768;

// A source whose alpha runs through every value, so that no shortcut for
// opaque or transparent pixels flatters the figure.
Controls::CImage Picture(bool gradient) {
    Controls::CImage image(true);
    image.Create(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            std::uint8_t* p = image.PixelAt(x, y);
            const auto a = static_cast<std::uint8_t>(gradient ? (x + y) & 0xFF : 255);
            p[0] = static_cast<std::uint8_t>(a / 2);
            p[1] = static_cast<std::uint8_t>(a / 3);
            p[2] = static_cast<std::uint8_t>(a / 4);
            p[3] = a;
        }
    return image;
}

void SetRate(benchmark::State& state) {
    state.counters["Mpixels/s"] =
        benchmark::Counter(Width * Height / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BlendImage(benchmark::State& state) {
    const Controls::CImage source = Picture(true);
    Controls::CImage destination = Picture(false);
    for (auto _ : state) {
        destination.BlendImage(0, 0, source);
        benchmark::DoNotOptimize(destination.GetBits());
        benchmark::ClobberMemory();
    }
    SetRate(state);
}
BENCHMARK(BM_BlendImage);

void BM_CopyImage(benchmark::State& state) {
    const Controls::CImage source = Picture(true);
    Controls::CImage destination = Picture(false);
    const std::size_t bytes = static_cast<std::size_t>(source.GetStride()) * Height;
    for (auto _ : state) {
        std::memcpy(destination.GetBits(), source.GetBits(), bytes);
        benchmark::DoNotOptimize(destination.GetBits());
        benchmark::ClobberMemory();
    }
    SetRate(state);
}
BENCHMARK(BM_CopyImage);

} // namespace

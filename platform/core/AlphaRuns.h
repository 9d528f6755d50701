#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

// Calls run(x, y, width) for each run of pixels in a row whose alpha is at
// least minAlpha, row by row from the top and left to right within a row.
// The pixels are 4 bytes each, alpha last (the byte order of a 32-bit ARGB
// picture on a little-endian host), `stride` bytes a row. The one scan behind
// every region made from a picture's alpha: the runs come out banded and
// sorted, so a region takes them in one step.
template <class Run>
void ForEachAlphaRun(const std::uint8_t* pixels, int width, int height, std::size_t stride,
                     std::uint8_t minAlpha, Run&& run) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * stride;
        const auto inside = [row, minAlpha](int x) { return row[x * 4 + 3] >= minAlpha; };
        for (int x = 0; x < width;) {
            while (x < width && !inside(x))
                ++x;
            const int start = x;
            while (x < width && inside(x))
                ++x;
            if (x > start)
                run(start, y, x - start);
        }
    }
}

} // namespace Platform

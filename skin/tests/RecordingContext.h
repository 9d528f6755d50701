/*
 * Stands in for a drawing target in tests: Blit paints nothing, appends its arguments to blits in
 * call order and reports success. Images are kept and compared by address, so they must outlive
 * the checks.
 */
#pragma once

#include "skin/image/DrawContext.h"

#include <vector>

// Records every blit that reaches the screen.
class CRecordingContext : public Controls::IDrawContext {
public:
    struct CCall {
        int x, y;
        const Controls::CImage* image;
        int srcX, srcY, width, height;
        bool useAlpha;
        int alpha;
        bool operator==(const CCall&) const = default;
    };

    bool Blit(int x, int y, const Controls::CImage& image, int srcX, int srcY, int width,
              int height, bool useAlpha, std::uint8_t alpha) override {
        blits.push_back({x, y, &image, srcX, srcY, width, height, useAlpha, alpha});
        return true;
    }

    std::vector<CCall> blits;
};

/*
 * Moves one picture in a straight line from its start to its target. Place sets both ends; each
 * Step then keeps the old position for repainting, moves on, and lands exactly on the target when
 * done is set.
 */
#include "clients/common/dialogs/AnimationSprite.h"

#include "platform/core/ClientHelpers.h"
#include "skin/GraphicImage.h"

#include <cmath>
#include <cstdlib>

int CAnimationSprite::Width() const {
    if (chipStack)
        return chipImage ? chipImage.Image()->GetWidth() : 0;
    return image ? image->GetWidth() : 0;
}

int CAnimationSprite::Height() const {
    if (chipStack)
        return chipImage ? chipImage.Image()->GetHeight() : 0;
    return image ? image->GetHeight() : 0;
}

void CAnimationSprite::Place(int fromX, int fromY, int toX, int toY) {
    startX = x = previousX = fromX;
    startY = y = previousY = fromY;
    targetX = toX;
    targetY = toY;
}

namespace {

// Moves value by step towards target; true when less than a step is left.
bool MoveTowards(int& value, int target, std::int64_t step) {
    value += static_cast<int>(target > value ? step : -step);
    // Tested after the move: with steps of 10, a remainder of 10 needs one more step, a remainder
    // of 9 counts as arrived.
    return std::llabs(static_cast<long long>(target) - value) < step;
}

} // namespace

void CAnimationSprite::Step(double speed) {
    if (done)
        return;
    previousX = x;
    previousY = y;
    const double dx = static_cast<double>(targetX) - startX;
    const double dy = static_cast<double>(targetY) - startY;
    const double step = std::sqrt(dx * dx + dy * dy) / speed;
    const std::int64_t n = Platform::RoundHalfUp(step);
    // A distance of 7 at speed 16 rounds to a step of 0, which would never arrive, so it jumps to
    // the target.
    bool arrived = (dx == 0 && dy == 0) || n == 0;
    if (!arrived && dx != 0 && dy != 0) {
        const double theta = std::atan(std::fabs(dy) / std::fabs(dx));
        // The angle is taken from absolute distances; MoveTowards supplies the sign. For dx 96, dy
        // -128 and speed 16, the step of 10 splits into 6 and 8.
        const std::int64_t sx = Platform::RoundHalfUp(std::cos(theta) * step);
        const std::int64_t sy = Platform::RoundHalfUp(std::sin(theta) * step);
        if (sx == 0 && sy == 0) {
            arrived = true;
        } else {
            // Both axes must move, so neither call may be skipped by the short circuit of the or.
            const bool yArrived = MoveTowards(y, targetY, sy);
            arrived = MoveTowards(x, targetX, sx) || yArrived;
        }
    } else if (!arrived) {
        arrived = dx != 0 ? MoveTowards(x, targetX, n) : MoveTowards(y, targetY, n);
    }
    if (arrived) {
        x = targetX;
        y = targetY;
        done = true;
    }
    drawn = false;
}

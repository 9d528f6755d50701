#pragma once

#include <QImage>
#include <QSize>

// The fourteen chips, one colour and edge pattern for each value, seen
// slightly from above so that a stack shows their edges.
namespace SkinGen::ChipArt {

inline constexpr QSize ChipSize{24, 16};
inline constexpr int ChipCount = 14;

QImage Chip(int index);
QImage Strip(); // one row of the fourteen chips, smallest value first
QImage Shadow();

} // namespace SkinGen::ChipArt

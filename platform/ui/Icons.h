#pragma once

#include <QIcon>
#include <string>

namespace Platform {

// The system's icon sizes: window captions and task bars take both.
inline constexpr int SmallIconSize = 16;
inline constexpr int BigIconSize = 32;

// One size of an icon file (.ico): the file's first image of exactly that
// size, else the nearest larger one scaled down, else the largest scaled up.
// A null icon when the file is missing or holds no image that can be read;
// never throws.
QIcon LoadIconFile(const std::string& path, int size) noexcept;

} // namespace Platform

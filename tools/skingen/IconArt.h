#pragma once

#include <QImage>

// The program's icons and the small icons of lists and the status bar,
// each drawn at the size asked for.
namespace SkinGen::IconArt {

enum class Icon { Client, Loader, SortAscending, SortDescending, Good, Bad, Unknown };

QImage Draw(Icon icon, int size);

} // namespace SkinGen::IconArt

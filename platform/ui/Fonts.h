#pragma once

#include <QFont>
#include <QString>
#include <string>

namespace Platform {

// A font as the skin describes it: face, pixel height in the system's sense
// (negative: the character height; positive: the cell height, ascent plus
// descent; 0: the default size), weight 1-1000 (400 regular, 700 bold; 0 or
// less: regular) and italic. Antialiased. Every font of the window layer and
// the skin is made here.
QFont CreateFont(const std::string& face, int height, int weight, bool italic);

// Makes a font file's faces available to this process; returns the first
// family's name, empty when the file cannot be loaded.
QString LoadFontFile(const std::string& path);

} // namespace Platform

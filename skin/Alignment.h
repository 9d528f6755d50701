#pragma once

#include <string>

// Alignment codes of every skin text and control.
enum HAlign { HAlignCenter = 0, HAlignLeft = 1, HAlignRight = 2 };
enum VAlign { VAlignCenter = 0, VAlignTop = 1, VAlignBottom = 2 };

// The code of an alignment word in any letter case; anything else centres.
int ParseHAlign(const std::string& text);
int ParseVAlign(const std::string& text);

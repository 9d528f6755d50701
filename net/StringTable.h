#pragma once

#include <string>

// Ids of the program's string table (English texts 301 to 324).
inline constexpr int IDS_TIME_LIMIT_EXPIRED = 301;

// The string-table text of an id; "(error message is not available)." for an
// id the table does not hold.
std::string StringTableText(int id);

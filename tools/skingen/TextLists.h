#pragma once

#include <string>
#include <vector>

namespace SkinGen {

// The account dialogs' lists: countries and the states of the main one.
const std::vector<std::string>& Countries();
const std::vector<std::string>& States();
// Lines ending in CR LF, the last one too, as the list reader expects.
std::string ListFile(const std::vector<std::string>& lines);

} // namespace SkinGen

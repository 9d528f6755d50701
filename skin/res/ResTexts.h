#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The value texts of res.xml and its paths. Every word compares exactly.
namespace Res {

// Leading "#" characters skipped, then hexadecimal digits up to the first
// other character, read as 0xRRGGBB; nothing gives 0. The result holds red in
// the low byte, then green, then blue.
std::uint32_t ParseColor(std::string_view text);

// "center" 1, "right" 2, anything else (left) 0.
int ParseAlign(std::string_view text);
// "middle" 1, "bottom" 2, anything else (top) 0.
int ParseVAlign(std::string_view text);

// base + "/" + relative, without a second separator after a base that ends
// in "/" or "\"; an empty base gives relative unchanged.
std::string JoinPath(const std::string& base, const std::string& relative);

// The non-empty runs of text between characters of separators.
std::vector<std::string> SplitPath(std::string_view text, std::string_view separators);

} // namespace Res

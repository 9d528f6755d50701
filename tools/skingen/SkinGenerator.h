#pragma once

#include <set>
#include <string>

namespace SkinGen {

// Paints, synthesises and writes the whole default skin into a folder.
class CSkinGenerator {
public:
    static std::set<std::string> Generate(const std::string& folder);
};

} // namespace SkinGen

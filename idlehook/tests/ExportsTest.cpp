/*
 * Lists the library's defined dynamic symbols with nm and compares them with the expected set, so
 * an extra export fails the test just as a missing one does.
 */
#include <cstdio>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace {

// The shared library's dynamic symbol table, defined symbols only.
std::set<std::string> DefinedSymbols(const std::string& library) {
    std::set<std::string> symbols;
    const std::string command = "nm -D --defined-only '" + library + "'";
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        return symbols;
    char line[512];
    while (std::fgets(line, sizeof line, output)) {
        std::istringstream fields(line);
        std::string address, type, name;
        // A line such as "1139 T _Z11RestmonInitv" fills all three fields; lines with fewer are
        // skipped.
        if (fields >> address >> type >> name)
            symbols.insert(name);
    }
    pclose(output);
    return symbols;
}

TEST(RestmonExportsTest, ExactlyTheThreeFunctions) {
    // Mangled C++ names: 11 is the length of "RestmonInit", and v means no parameters.
    const std::set<std::string> expected{"_Z11RestmonInitv", "_Z11RestmonTermv",
                                         "_Z23RestmonGetLastInputTimev"};
    EXPECT_EQ(DefinedSymbols(RESTMON_LIBRARY_PATH), expected);
}

} // namespace

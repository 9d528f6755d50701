/*
 * Gives each test its own temporary folder and an initialised provider, so that documents go
 * through real files.
 */
#include "skin/res/tests/ResFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

ResTest::ResTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "res-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the string holds the folder's actual name afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    folder = pattern;
    provider.Initialize();
}

ResTest::~ResTest() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string ResTest::Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = folder / name;
    // The temporary stream closes at the end of the statement, so the text is written before the
    // path is used.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

void ResTest::Load(const std::string& text) {
    provider.Load(Write("res.xml", text));
}

std::string ComFailureText(CComError::HResult code) {
    char text[32];
    std::snprintf(text, sizeof text, "COM 0x%08X", static_cast<unsigned>(code));
    return text;
}

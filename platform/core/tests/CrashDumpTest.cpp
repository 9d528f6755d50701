// The dump file's name: its fields, and a buffer too small for it. The dump
// itself is written by a crashing process in the program's tests.
#include "platform/core/CrashDump.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

TEST(CrashDump, FileNameFieldsAndCapacity) {
    char name[260];
    ASSERT_TRUE(Platform::MakeDumpFileName(name, sizeof name));
    const std::string pid = std::to_string(::getpid());
    EXPECT_TRUE(
        std::regex_match(name, std::regex("DUMP-" + pid + "-[0-9]+-20[0-9]{6}-[0-9]{6}\\.dmp")))
        << name;
    const std::size_t length = std::string(name).size();
    EXPECT_TRUE(Platform::MakeDumpFileName(name, length + 1));
    EXPECT_FALSE(Platform::MakeDumpFileName(name, length)) << "no room for the terminator";
    EXPECT_FALSE(Platform::MakeDumpFileName(nullptr, 0));
}

} // namespace

// The lock file: one holder at a time, also within one process, and a lock
// that is free again once let go.
#include "platform/core/LockFile.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Platform::CLockFile;
using Result = CLockFile::Result;

// Gives each test a new folder of its own, so no lock file from another run can affect the result.
class LockFile : public ::testing::Test {
protected:
    LockFile() {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/lock-file-test-XXXXXX";
        m_folder = ::mkdtemp(pattern);
    }
    ~LockFile() override { std::filesystem::remove_all(m_folder); }
    std::string Path() const { return m_folder + "/a.lock"; }

    std::string m_folder;
};

TEST_F(LockFile, OneHolderAtATime) {
    CLockFile first, second;
    ASSERT_EQ(first.Lock(Path()), Result::Taken);
    EXPECT_TRUE(first.IsHeld());
    // Refusal by a current holder is a result of its own, distinct from Failed, which the missing
    // folder gives below.
    EXPECT_EQ(second.Lock(Path()), Result::HeldElsewhere);
    EXPECT_FALSE(second.IsHeld());
    first.Unlock();
    EXPECT_EQ(second.Lock(Path()), Result::Taken);
    struct stat info {};
    ASSERT_EQ(::stat(Path().c_str(), &info), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(LockFile, FolderMissingFails) {
    CLockFile lock;
    EXPECT_EQ(lock.Lock(m_folder + "/none/a.lock"), Result::Failed);
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_NE(lock.Error().find("none/a.lock"), std::string::npos);
}

} // namespace

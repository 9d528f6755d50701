// The locked-file replay: the list's line rules, and replacements made in a
// folder of the test's own.
#include "app/LockedFileUpdate.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Checks the parser against a table of byte strings, then runs the whole replay on real files and
// looks at what is left on disk. A test writes new files, old targets and a list whose lines name
// source, tab and target, calls Replay, and reads the results back. The fixture is made anew for
// each test, so no list or count carries over. The pause between attempts is a callback, which
// lets the tests count pauses instead of sitting through them.
TEST(LockedFiles, LineRules) {
    const struct {
        const char* bytes;
        // Source first, then target. A line gives a pair only when both are non-empty: "a\tb"
        // without a line end loses its b, the target is then empty, and no pair results.
        std::vector<CLockedFilePair> pairs;
    } cases[] = {
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"", {}},
        {"\r\n\r\nno tab\r\n\tb\r\na\t\r\n", {}},
        {"a\tb\tc\r\n", {{"a", "b\tc"}}},
        // A last line with LF alone or nothing loses its last character too.
        {"a\tbc\n", {{"a", "b"}}},
        {"a\tbc", {{"a", "b"}}},
        {"a\tb", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLockedFiles(c.bytes), c.pairs) << c.bytes;
}

class LockedFileReplay : public ::testing::Test {
protected:
    // The slash at the end is needed, as Path puts the name straight after it.
    std::string Folder() const { return m_folder.path().toStdString() + "/"; }
    std::string Path(const std::string& name) const { return Folder() + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream file(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
    void Replay() {
        FinishLockedFileUpdate(Folder(), [this] { ++m_pauses; });
    }

    QTemporaryDir m_folder;
    int m_pauses = 0;
};

TEST_F(LockedFileReplay, SecondOfThreeWithoutSourceStaysListed) {
    for (const char* name : {"t1", "t2", "t3"})
        Write(name, std::string("old ") + name);
    Write("n1", "new t1");
    Write("n3", "new t3");
    // Kept apart because the list left after the replay must equal this one line byte for byte,
    // line end included.
    const std::string second = Path("n2") + '\t' + Path("t2") + "\r\n";
    Write(LockedFilesName, Path("n1") + '\t' + Path("t1") + "\r\n" + second + Path("n3") + '\t' +
                               Path("t3") + "\r\n");
    Replay();
    EXPECT_EQ(Read("t1"), "new t1");
    EXPECT_EQ(Read("t3"), "new t3");
    EXPECT_EQ(Read("t2"), "old t2") << "a failed pair keeps its target";
    // A successful replacement uses up its source.
    EXPECT_FALSE(Exists("n1"));
    EXPECT_EQ(Read(LockedFilesName), second);
    EXPECT_EQ(m_pauses, 2) << "three attempts, a pause before the second and third";
}

TEST_F(LockedFileReplay, EmptyOrAbsentListChangesNothing) {
    Replay();
    EXPECT_FALSE(Exists(LockedFilesName));
    Write(LockedFilesName, "");
    Replay();
    EXPECT_FALSE(Exists(LockedFilesName)) << "an empty list is deleted";
    Write(LockedFilesName, "no tab here\r\n");
    Replay();
    // A list with lines but no valid pair is deleted like an empty one, and with nothing to
    // attempt there is no pause either.
    EXPECT_FALSE(Exists(LockedFilesName));
    EXPECT_EQ(m_pauses, 0);
}

TEST_F(LockedFileReplay, MissingTargetIsMade) {
    Write("n1", "new");
    Write(LockedFilesName, Path("n1") + '\t' + Path("sub-t1") + "\r\n");
    Replay();
    EXPECT_EQ(Read("sub-t1"), "new");
    EXPECT_FALSE(Exists(LockedFilesName));
}

} // namespace

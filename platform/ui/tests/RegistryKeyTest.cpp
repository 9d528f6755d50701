/*
 * Checks a registry-like key whose values are kept in a text file under the user's configuration
 * folder. The fixture points XDG_CONFIG_HOME at a temporary folder before it opens the key, and
 * puts the variable back afterwards, so the real settings are not touched. The tests write through
 * one key and read through the same key, a second one or the raw file, and some write the file or
 * change its mode directly. Typed reads are checked for their error code and for leaving the
 * caller's variable alone on failure.
 */
#include "platform/ui/RegistryKey.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sys/stat.h>

using namespace Platform;

namespace {

// Points the settings file into a folder of the test's own.
class RegistryKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        // Copied into a string, as the pointer from getenv() may no longer hold the old value
        // after setenv().
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_oldConfig = old;
        ::setenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit().constData(), 1);
        // Must follow the change of the variable, or the key would be opened in the user's own
        // folder.
        ASSERT_EQ(m_key.Create(OrbellePokerKey), ERROR_SUCCESS);
    }
    void TearDown() override {
        // An unset variable is removed again and not set to an empty text, which is why the old
        // value is optional.
        if (m_oldConfig)
            ::setenv("XDG_CONFIG_HOME", m_oldConfig->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    std::string FileText() const {
        std::ifstream in(CRegistryKey::SettingsFile());
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void WriteFile(const std::string& text) const {
        // Replaces the whole file, and the temporary stream closes it at the end of the statement.
        // A stream makes no folders, so the settings folder has to exist already.
        std::ofstream(CRegistryKey::SettingsFile()) << text;
    }

    QTemporaryDir m_folder;
    std::optional<std::string> m_oldConfig;
    CRegistryKey m_key;
};

mode_t ModeOf(const std::string& path) {
    // Zeroed, so that a failing stat() reports mode 0 and not leftover memory.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // Keeps the permission bits and drops the file type that st_mode also holds.
    return info.st_mode & 0777;
}

enum class Kind { Dword, String, Binary };

// Reads the value with the reader of that kind; the variables start with
// markers, so a failed read shows whether it touched them.
struct ReadBack {
    LONG result;
    DWORD dword = 77;
    std::string text = "unchanged";
    std::vector<std::uint8_t> bytes{9, 9};
};

ReadBack Read(const CRegistryKey& key, const std::string& name, Kind kind) {
    // Sets only the result; the other members keep their markers. The 0 is overwritten by
    // whichever reader runs.
    ReadBack back{0};
    switch (kind) {
    case Kind::Dword:
        back.result = key.QueryDWORDValue(name, back.dword);
        break;
    case Kind::String:
        back.result = key.QueryStringValue(name, back.text, 64);
        break;
    case Kind::Binary:
        back.result = key.QueryBinaryValue(name, back.bytes, 4096);
        break;
    }
    return back;
}

} // namespace

TEST_F(RegistryKeyTest, EachValueKeepsItsTypeAndOtherReadsFail) {
    // The top bit is set, so a value handled as a signed number on its way through the text file
    // would come back wrong.
    ASSERT_EQ(m_key.SetDWORDValue("Sound", 0x8000002A), ERROR_SUCCESS);
    ASSERT_EQ(m_key.SetStringValue("UserNick", "alice"), ERROR_SUCCESS);
    ASSERT_EQ(m_key.SetBinaryValue("UserPwd", {0, 1, 0xFF}), ERROR_SUCCESS);

    struct Case {
        const char* name;
        Kind stored;
        DWORD type;
        std::size_t size;
    };
    // The size of a string counts its terminator: "alice" has 5 characters and reports 6.
    const Case cases[] = {
        {"Sound", Kind::Dword, REG_DWORD, 4},
        {"UserNick", Kind::String, REG_SZ, 6},
        {"UserPwd", Kind::Binary, REG_BINARY, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DWORD type = 0;
        std::size_t size = 0;
        ASSERT_EQ(m_key.QueryValue(c.name, type, size), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(size, c.size);
        // Each of the three values is read with all three readers, so six of the nine reads must
        // fail and leave their markers as they were.
        for (const Kind kind : {Kind::Dword, Kind::String, Kind::Binary}) {
            const ReadBack back = Read(m_key, c.name, kind);
            if (kind != c.stored) {
                EXPECT_EQ(back.result, ERROR_INVALID_DATA);
                EXPECT_EQ(back.dword, 77u);
                EXPECT_EQ(back.text, "unchanged");
                EXPECT_EQ(back.bytes, (std::vector<std::uint8_t>{9, 9}));
            } else {
                EXPECT_EQ(back.result, ERROR_SUCCESS);
            }
        }
    }
    EXPECT_EQ(Read(m_key, "Sound", Kind::Dword).dword, 0x8000002Au);
    EXPECT_EQ(Read(m_key, "UserNick", Kind::String).text, "alice");
    EXPECT_EQ(Read(m_key, "UserPwd", Kind::Binary).bytes, (std::vector<std::uint8_t>{0, 1, 0xFF}));
    // A missing value is told apart from one of the wrong type: not found here, invalid data
    // above.
    for (const Kind kind : {Kind::Dword, Kind::String, Kind::Binary})
        EXPECT_EQ(Read(m_key, "Missing", kind).result, ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryKeyTest, ValuesReachTheFileAndAnotherKeyAtOnce) {
    ASSERT_EQ(m_key.SetDWORDValue("LastGameID", 1234), ERROR_SUCCESS);
    // 1234 is 0x4d2, stored as eight hexadecimal digits. The file is read while the key is still
    // open, so the write did not wait for a close.
    EXPECT_NE(FileText().find("LastGameID=dword:000004d2"), std::string::npos) << FileText();

    CRegistryKey other;
    ASSERT_EQ(other.Create(OrbellePokerKey), ERROR_SUCCESS);
    DWORD value = 0;
    EXPECT_EQ(other.QueryDWORDValue("LastGameID", value), ERROR_SUCCESS);
    EXPECT_EQ(value, 1234u);

    // Another key of the same file does not see it.
    CRegistryKey elsewhere;
    ASSERT_EQ(elsewhere.Create("Software\\Other"), ERROR_SUCCESS);
    EXPECT_EQ(elsewhere.QueryDWORDValue("LastGameID", value), ERROR_FILE_NOT_FOUND);

    ASSERT_EQ(other.DeleteValue("LastGameID"), ERROR_SUCCESS);
    // The deletion went through the other key, yet this one, opened earlier, sees it too. Deleting
    // once more reports that nothing was there.
    EXPECT_EQ(m_key.QueryDWORDValue("LastGameID", value), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(m_key.DeleteValue("LastGameID"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(FileText().find("LastGameID"), std::string::npos);
}

TEST_F(RegistryKeyTest, TextsOfEveryKindComeBackAsWritten) {
    // Separators, quotes, control characters, outer spaces, non-ASCII letters and texts that
    // resemble the file's own notation, each of which a careless text format would change or
    // misread.
    const std::string texts[] = {
        "",          "a, b",      "semi;colon",  " leading and trailing ",      "quote\"mark",
        "line\nnew", "tab\there", "back\\slash", "\xC3\xBCnicode \xE2\x82\xAC", "@Invalid()",
        "sz:nested", "=equals=",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        ASSERT_EQ(m_key.SetStringValue("Text", text), ERROR_SUCCESS);
        // A newly opened key reads each text back, so the answer does not rest on the object that
        // wrote it.
        CRegistryKey fresh;
        ASSERT_EQ(fresh.Create(OrbellePokerKey), ERROR_SUCCESS);
        std::string back;
        EXPECT_EQ(fresh.QueryStringValue("Text", back, 100), ERROR_SUCCESS);
        EXPECT_EQ(back, text);
    }
    // The platform stores a string up to its terminator.
    ASSERT_EQ(m_key.SetStringValue("Text", std::string("cut\0here", 8)), ERROR_SUCCESS);
    // The length of 8 covers "cut", the null and "here", so the whole text is handed over and the
    // cut is made by the key.
    EXPECT_EQ(Read(m_key, "Text", Kind::String).text, "cut");
}

TEST_F(RegistryKeyTest, ValuesLargerThanTheCallerAllowsAreRefused) {
    ASSERT_EQ(m_key.SetStringValue("UserNick", "sixteen-chars-ok"), ERROR_SUCCESS);
    std::string name = "before";
    // The limit leaves out the terminator: the text has exactly 16 characters, so 16 is enough and
    // 15 is not.
    EXPECT_EQ(m_key.QueryStringValue("UserNick", name, 16), ERROR_SUCCESS);
    EXPECT_EQ(name, "sixteen-chars-ok");
    name = "before";
    EXPECT_EQ(m_key.QueryStringValue("UserNick", name, 15), ERROR_MORE_DATA);
    // A refused value is not delivered in part; the variable keeps its text.
    EXPECT_EQ(name, "before");

    // Characters, not bytes: four two-byte letters fit into four.
    ASSERT_EQ(m_key.SetStringValue("UserNick", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F"), ERROR_SUCCESS);
    // The text takes 8 bytes in UTF-8 but only 4 characters.
    EXPECT_EQ(m_key.QueryStringValue("UserNick", name, 4), ERROR_SUCCESS);

    ASSERT_EQ(m_key.SetBinaryValue("UserPwd", std::vector<std::uint8_t>(10, 7)), ERROR_SUCCESS);
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(m_key.QueryBinaryValue("UserPwd", bytes, 9), ERROR_MORE_DATA);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(m_key.QueryBinaryValue("UserPwd", bytes, 10), ERROR_SUCCESS);
    EXPECT_EQ(bytes.size(), 10u);
}

TEST_F(RegistryKeyTest, ValuesOfAnUnknownFormReadAsNoType) {
    // In turn: no type tag, a dword with fewer than eight digits, an odd number of hexadecimal
    // digits, and letters that are not hexadecimal. The last entry is well formed. The space in
    // the key's name is written as %20.
    WriteFile("[Software]\n"
              "Orbelle%20Poker\\Plain=42\n"
              "Orbelle%20Poker\\Short=dword:2a\n"
              "Orbelle%20Poker\\Odd=hex:abc\n"
              "Orbelle%20Poker\\NotHex=hex:00zz\n"
              "Orbelle%20Poker\\Expand=expand_sz:%TEMP%\n");
    CRegistryKey key;
    ASSERT_EQ(key.Create(OrbellePokerKey), ERROR_SUCCESS);
    for (const char* name : {"Plain", "Short", "Odd", "NotHex"}) {
        SCOPED_TRACE(name);
        // Markers that differ from the expected answers, so the query must really set both.
        DWORD type = 99;
        std::size_t size = 99;
        // The value exists, so asking for its type succeeds; only the typed reads below fail.
        ASSERT_EQ(key.QueryValue(name, type, size), ERROR_SUCCESS);
        EXPECT_EQ(type, REG_NONE);
        EXPECT_EQ(size, 0u);
        for (const Kind kind : {Kind::Dword, Kind::String, Kind::Binary})
            EXPECT_EQ(Read(key, name, kind).result, ERROR_INVALID_DATA);
    }
    // An expandable string reads as a string, unexpanded.
    EXPECT_EQ(Read(key, "Expand", Kind::String).text, "%TEMP%");
}

TEST_F(RegistryKeyTest, TheFileIsTheUsersAlone) {
    // With this mask an ordinary new file would be readable by others, so the strict modes below
    // must come from the key itself. The mask belongs to the whole process and is put back at the
    // end.
    const mode_t oldMask = ::umask(022);
    ASSERT_EQ(m_key.SetBinaryValue("LastSessionAuth", {1, 2, 3}), ERROR_SUCCESS);
    const std::string file = CRegistryKey::SettingsFile();
    EXPECT_EQ(ModeOf(file), 0600u);
    // Cutting the path at its last slash leaves the folder, which must be closed to others as
    // well.
    EXPECT_EQ(ModeOf(file.substr(0, file.rfind('/'))), 0700u);

    // A file left readable by others is closed again at the next open.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    CRegistryKey key;
    ASSERT_EQ(key.Create(OrbellePokerKey), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDWORDValue("Sound", 1), ERROR_SUCCESS);
    // Checked after a write as well as the open, since a write that replaced the file could bring
    // back looser permissions.
    EXPECT_EQ(ModeOf(file), 0600u);
    ::umask(oldMask);
}

TEST_F(RegistryKeyTest, MisuseAndMissingPlacesFail) {
    DWORD value = 0;
    // Neither kind of slash may stand in a value's name, and a name must not be empty.
    EXPECT_EQ(m_key.SetDWORDValue("a/b", 1), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(m_key.QueryDWORDValue("a\\b", value), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(m_key.SetStringValue("", "default"), ERROR_INVALID_PARAMETER);

    CRegistryKey closed;
    EXPECT_FALSE(closed.IsOpen());
    // A key that was never opened answers every call with an invalid handle, before the question
    // of whether the value exists arises.
    EXPECT_EQ(closed.SetDWORDValue("Sound", 1), ERROR_INVALID_HANDLE);
    EXPECT_EQ(closed.QueryDWORDValue("Sound", value), ERROR_INVALID_HANDLE);
    EXPECT_EQ(closed.DeleteValue("Sound"), ERROR_INVALID_HANDLE);

    // A configuration folder that cannot be made: a file stands in its way.
    const std::string blocker = m_folder.filePath("blocker").toStdString();
    // No folder can be made beneath a regular file, whatever the user's rights, so this failure
    // does not depend on who runs the test.
    std::ofstream(blocker) << "x";
    ::setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
    EXPECT_EQ(closed.Create(OrbellePokerKey), ERROR_ACCESS_DENIED);
    // A failed Create() leaves the key closed.
    EXPECT_FALSE(closed.IsOpen());
}

TEST(RegistryKeyFile, LivesInTheUsersConfigurationFolder) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Saved as a copy before the first setenv(). The pointer itself is only compared with null
    // later, to tell unset from set.
    const std::string oldConfig = config != nullptr ? config : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    // Only the path is worked out here, so the folder /cfg need not exist.
    EXPECT_EQ(CRegistryKey::SettingsFile(), "/cfg/orbelle-poker/registry.conf");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    // A relative folder is ignored in favour of .config in the home folder. That can only be
    // checked where HOME is itself an absolute path.
    if (home != nullptr && home[0] == '/') {
        EXPECT_EQ(CRegistryKey::SettingsFile(),
                  std::string(home) + "/.config/orbelle-poker/registry.conf");
    }
    // This test does not use the fixture, so it has to restore the variable by itself.
    if (config != nullptr)
        ::setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

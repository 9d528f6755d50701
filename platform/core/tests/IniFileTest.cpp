#include "platform/core/IniFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A settings file written for one test and removed after it.
class IniFileTest : public testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        std::ofstream(m_path, std::ios::binary) << text;
        return m_path;
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    const std::filesystem::path m_path = std::filesystem::path(testing::TempDir()) /
                                         ("IniFileTest." + std::to_string(getpid()) + ".ini");
};

const char* const Sample = "; leading comment\n"
                           "[Connection]\n"
                           "LobbyAddress = lobby.example  \n"
                           "LobbyClientPort=24655 ; inline comment\n"
                           "this line has no equals sign\n"
                           "lobbyaddress = second.example\n"
                           "Empty =\n"
                           "[Update]\n"
                           "URL=http://host/a#b;c\n"
                           "Quoted=\"two words\"\n"
                           "Half=\"open\n";

} // namespace

TEST_F(IniFileTest, LooksUpValuesAsTheProfileCallsDid) {
    const CIniFile ini(Write(Sample));
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"Connection", "LobbyAddress", "lobby.example"}, // blanks trimmed, first of two wins
        {"CONNECTION", "lobbyADDRESS", "lobby.example"}, // names ignore letter case
        {"Connection", "LobbyClientPort", "24655"},      // inline comment dropped
        {"Connection", "Empty", ""},                     // present but empty is not the default
        {"Update", "URL", "http://host/a#b;c"},          // ';' without a blank before it is text
        {"Update", "Quoted", "two words"},               // surrounding quotes dropped
        {"Update", "Half", "\"open"},                    // a lone quote is text
        {"Update", "LobbyAddress", "default"},           // key of another section
        {"Settings", "ShowChatTime", "default"},         // section not in the file
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.GetString(c.section, c.key, "default"), c.expected)
            << c.section << "/" << c.key;
}

TEST_F(IniFileTest, LongValuesAreCutAndNeverSpillIntoKeys) {
    const CIniFile ini(Write("[S]\nK=" + std::string(300, 'x') + "Other=spilled" +
                             std::string(5000, 'x') + "\nNext=1\n"));
    const std::string value = ini.GetString("S", "K", "");
    EXPECT_EQ(value.size(), 4095u);
    EXPECT_EQ(value.substr(0, 300), std::string(300, 'x'));
    EXPECT_EQ(ini.GetString("S", "Other", "none"), "none");
    EXPECT_EQ(ini.GetString("S", "Next", ""), "1");
}

TEST_F(IniFileTest, MissingFileGivesDefaults) {
    const CIniFile ini(m_path.string() + ".absent");
    EXPECT_EQ(ini.GetString("Connection", "LobbyAddress", "localhost"), "localhost");
}


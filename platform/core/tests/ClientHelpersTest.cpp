/*
 * Checks small client helpers, mostly through tables of inputs and expected results: rounding,
 * address checks, URL building, the mapping between game types and tabs, and error texts. The site
 * page test goes through a real settings file, which its fixture writes and removes.
 */
#include "platform/core/ClientHelpers.h"

#include "platform/core/IniFile.h"
#include "platform/core/SystemError.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Platform;

namespace {

// The process id in the file name keeps test programs running at the same time from sharing a
// file.
class SettingsFile : public ::testing::Test {
protected:
    // The stream is a temporary, so the text is flushed and the file closed before the call
    // returns.
    void Write(const std::string& text) { std::ofstream(path) << text; }
    ~SettingsFile() override { std::filesystem::remove(path); }

    std::string path =
        (std::filesystem::temp_directory_path() / ("client-" + std::to_string(::getpid()) + ".ini"))
            .string();
};

} // namespace

TEST(ClientHelpers, RoundHalfUpRoundsHalvesUpward) {
    // Halves go towards positive infinity, not away from zero: 2.5 gives 3 but -2.5 gives -2, as
    // floor(x + 0.5) would.
    const std::pair<double, std::int64_t> cases[] = {
        {2.5, 3},   {2.4999, 2}, {-2.3, -2}, {-2.5, -2},
        {-2.7, -3}, {-2.0, -2},  {0.5, 1},   {1e12 + 0.5, 1000000000001}};
    for (auto [x, expected] : cases)
        EXPECT_EQ(RoundHalfUp(x), expected) << x;
}

TEST(ClientHelpers, EmailPattern) {
    const std::pair<const char*, bool> cases[] = {
        {"john.smith_1@mail.example.com", true},
        {"a@b.co", true},
        {"a@sub-domain.b.org", true},
        {"a@b.info", false},         // four-letter ending
        {"john.example.com", false}, // no at sign
        {"john+x@example.com", false},
        {"john@exa_mple.com", false},
        {"john@example.c", false},
        {"john@.com", false},
        {"john@example.com ", false},
        {"", false},
    };
    for (auto [text, valid] : cases)
        EXPECT_EQ(IsValidEmail(text), valid) << text;
}

TEST(ClientHelpers, AppendUrlParameterPicksTheSeparatorAndEscapesNothing) {
    EXPECT_EQ(AppendUrlParameter("http://h/p", "auth", "a b"), "http://h/p?auth=a b");
    EXPECT_EQ(AppendUrlParameter("http://h/p?x=1", "tz", "60"), "http://h/p?x=1&tz=60");
}

TEST(ClientHelpers, GameTypesAndLobbyTabs) {
    const std::pair<char, int> cases[] = {{'H', 0}, {'O', 1}, {'P', 2},
                                          {'S', 3}, {'T', 4}, {'X', 4}};
    for (auto [type, tab] : cases)
        EXPECT_EQ(GameTypeToTabIndex(type), tab) << type;
    // Tabs outside 0 to 4 fall back to 'T', so the mappings are not exact inverses: 'X' gives tab
    // 4, which gives 'T'.
    const std::pair<int, char> tabs[] = {{0, 'H'}, {1, 'O'}, {2, 'P'}, {3, 'S'},
                                         {4, 'T'}, {9, 'T'}, {-1, 'T'}};
    for (auto [tab, type] : tabs)
        EXPECT_EQ(TabIndexToGameType(tab), type) << tab;
}

TEST_F(SettingsFile, SitePageCarriesTheSessionParameters) {
    Write("[PokerSite]\nDepositURL=https://site/deposit?lang=en\nAuthVariable=token\n");
    // The configured address already has a query, so the parameters follow with '&', and
    // AuthVariable supplies the name "token".
    EXPECT_EQ(SitePageAddress(path, "DepositURL", "abc", 60),
              "https://site/deposit?lang=en&token=abc&channel=clients&tz=60");
    // The file has no such key, so the address starts from the localhost default. That has no
    // query, and the first parameter gets '?'.
    EXPECT_EQ(SitePageAddress(path, "RestorePasswordURL", "abc", -300),
              "http://localhost/?token=abc&channel=clients&tz=-300");
}

TEST(SystemError, TextsOfKnownAndUnknownCodes) {
    try {
        ThrowSystemError(ENOENT);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No such file or directory");
    }
    try {
        // A code without a system text still yields a message with its number, although
        // SystemErrorText returns an empty string for it.
        ThrowSystemError(98765);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Windows error 98765.");
    }
    errno = EACCES;
    EXPECT_THROW(ThrowLastWindowsError(), std::runtime_error);
    EXPECT_EQ(SystemErrorText(ECONNRESET), "Connection reset by peer");
    EXPECT_EQ(SystemErrorText(98765), "");
}

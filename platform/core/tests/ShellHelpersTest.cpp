/*
 * Checks the program folder, opening addresses in a browser, starting processes and the wait
 * cursor hooks. The browser is chosen through the BROWSER environment variable, which is shared by
 * the whole process, so the tests that depend on it set it first and remove it afterwards. One
 * test starts a real script as the browser to see which arguments arrive.
 */
#include "platform/core/ShellHelpers.h"

#include "platform/core/WaitCursorScope.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// A stand-in browser that writes each argument it gets on a line of its own.
class FakeBrowser : public ::testing::Test {
protected:
    FakeBrowser() {
        fs::create_directories(dir);
        // The script writes to a temporary name and renames it at the end, so the output file
        // appears with its full content and a reader that waits for it never sees half.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > "
                              << output << ".tmp && mv " << output << ".tmp " << output << "\n";
        fs::permissions(script, fs::perms::owner_all);
        setenv("BROWSER", script.c_str(), 1);
    }
    ~FakeBrowser() override {
        unsetenv("BROWSER");
        fs::remove_all(dir);
    }

    std::string WaitForOutput() {
        // Waits up to 5 seconds, 500 times 10 ms, since the browser runs as a separate process. If
        // no file appears, the result is empty and the caller's comparison fails.
        for (int i = 0; i < 500 && !fs::exists(output); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(output);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir = fs::temp_directory_path() / ("browser-" + std::to_string(::getpid()));
    fs::path script = dir / "browser";
    fs::path output = dir / "args";
};

} // namespace

TEST(ShellHelpers, ProgramDirectoryEndsWithASeparator) {
    auto dir = GetProgramDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_TRUE(fs::exists(dir + "platform_core_tests")) << "the folder of the running program";
}

TEST(ShellHelpers, OnlyHttpAndHttpsAddressesAreOpened) {
    EXPECT_EQ(BrowserRefusal("http://example.com/"), "");
    EXPECT_EQ(BrowserRefusal("HTTPS://example.com/"), "");
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.c",
                                "-http://x", "www.example.com", ""}) {
        // The reason and the refusal must agree: an address with a non-empty reason is not opened
        // either.
        EXPECT_NE(BrowserRefusal(address), "") << address;
        EXPECT_FALSE(OpenUrlInBrowser(address)) << address;
    }
}

TEST(ShellHelpers, BrowserCommandKeepsTheAddressOneArgument) {
    unsetenv("BROWSER");
    EXPECT_EQ(BrowserCommand("http://h/a b\"c"),
              (std::vector<std::string>{"xdg-open", "http://h/a%20b%22c"}));
    // The colon separates alternatives, and the first one is taken and split at its blank. The
    // address is appended as one argument: its blank becomes %20, while the semicolon stays
    // because no shell reads it.
    setenv("BROWSER", "firefox --new-tab:chromium", 1);
    EXPECT_EQ(BrowserCommand("http://h/;rm -rf"),
              (std::vector<std::string>{"firefox", "--new-tab", "http://h/;rm%20-rf"}));
    // Where the command holds %s, the address goes there and is not appended again.
    setenv("BROWSER", "browser --url=%s --x", 1);
    EXPECT_EQ(BrowserCommand("http://h/"),
              (std::vector<std::string>{"browser", "--url=http://h/", "--x"}));
    unsetenv("BROWSER");
}

TEST_F(FakeBrowser, TheBrowserGetsTheAddressWithoutAShell) {
    // A shell would expand $(...) and the backquotes; here they must arrive as typed, with just
    // the blanks and double quotes escaped.
    ASSERT_TRUE(OpenUrlInBrowser("https://h/p?a=1&b=$(touch x);`id`|\"q\" z"));
    EXPECT_EQ(WaitForOutput(), "https://h/p?a=1&b=$(touch%20x);`id`|%22q%22%20z\n");
}

TEST(ShellHelpers, RunCommandLineReportsWhetherTheProcessStarted) {
    EXPECT_TRUE(RunCommandLine({"true"}));
    // A program that cannot be started has to be reported to the caller, as does an empty command.
    EXPECT_FALSE(RunCommandLine({"/nonexistent/program"}));
    EXPECT_FALSE(RunCommandLine({}));
}

TEST(WaitCursorScope, ShowsAndRestoresThroughTheHooks) {
    // Static, so the hook lambdas can reach the counters without a capture.
    static int shown;
    static int restored;
    shown = restored = 0;
    { CWaitCursorScope noHooks; }
    CWaitCursorScope::SetHooks([] { ++shown; }, [] { ++restored; });
    {
        CWaitCursorScope scope;
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(restored, 0);
    }
    EXPECT_EQ(restored, 1);
    // Without hooks a scope does nothing again, so the count stays at 1 and later tests are not
    // affected.
    CWaitCursorScope::SetHooks(nullptr, nullptr);
    { CWaitCursorScope after; }
    EXPECT_EQ(shown, 1);
}

/*
 * Finds the program's own folder and starts other programs without waiting for them. To open an
 * address, OpenUrlInBrowser asks BrowserRefusal first, then has BrowserCommand build a list of
 * words, which RunCommandLine starts. Each word reaches the started program as one argument, with
 * no shell to split it again.
 */
#include "platform/core/ShellHelpers.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace Platform {

namespace {

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// All other characters pass unchanged, "%" included, so an address that already holds "%20" is not
// encoded twice.
std::string EncodeForArgument(const std::string& address) {
    std::string result;
    for (char c : address) {
        if (c == ' ')
            result += "%20";
        else if (c == '"')
            result += "%22";
        else
            result += c;
    }
    return result;
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

std::string GetProgramDirectory() {
    std::error_code error;
    // On Linux this link names the running executable. The error_code form reports a failure
    // instead of throwing, which becomes the empty result.
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || path.empty())
        return {};
    return path.parent_path().string() + "/";
}

bool RunCommandLine(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty())
        return false;
    // The pointers refer to the strings in argv, which outlive the spawn call; the list must end
    // with a null pointer.
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return false;
    // The caller does not wait; reap the child so that it leaves no zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

std::string BrowserRefusal(const std::string& address) {
    if (StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://"))
        return {};
    return "Only http and https addresses are opened in the browser; refused: " + address;
}

std::vector<std::string> BrowserCommand(const std::string& address) {
    const std::string argument = EncodeForArgument(address);
    const char* browser = std::getenv("BROWSER");
    std::string first = browser ? std::string(browser) : std::string();
    // Keeps what stands before the first colon: "viewer --new %s:other" gives "viewer --new %s".
    // Without a colon find returns npos and the whole text stays.
    first = first.substr(0, first.find(':'));
    auto words = SplitWords(first);
    // Reached when the variable is unset, empty or blank, and also when its first entry is.
    if (words.empty())
        return {"xdg-open", argument};
    bool placed = false;
    for (auto& word : words) {
        // The words were split before the address goes in, so the address cannot break into
        // several arguments: "--url=%s" becomes "--url=" with the address right behind it.
        auto at = word.find("%s");
        if (at != std::string::npos) {
            word.replace(at, 2, argument);
            placed = true;
        }
    }
    if (!placed)
        words.push_back(argument);
    return words;
}

bool OpenUrlInBrowser(const std::string& address) {
    auto refusal = BrowserRefusal(address);
    if (!refusal.empty()) {
        std::cerr << refusal << '\n';
        return false;
    }
    return RunCommandLine(BrowserCommand(address));
}

} // namespace Platform

/*
 * Replays the file renames that a tab-separated list names. The list is read whole, deleted and
 * parsed, then each pair is tried in turn; pairs that still fail are formatted into a new list
 * under the same name, which the next run picks up. ParseLockedFiles and FormatLockedFiles must
 * stay matched: the CR that one writes is the character the other drops.
 */
#include "app/LockedFileUpdate.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// Absent covers every file that cannot be opened, whatever the reason, and leaves the list alone;
// Failed means that reading broke off.
enum class ReadResult { Absent, Failed, Read };

ReadResult ReadWhole(const std::string& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return ReadResult::Absent;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return file.bad() ? ReadResult::Failed : ReadResult::Read;
}

bool Replace(const CLockedFilePair& pair, const std::function<void()>& pause) {
    // The pause comes before a retry and not after the last failure: three failed attempts pause
    // twice.
    for (int attempt = 0; attempt < LockedFileAttempts; ++attempt) {
        if (attempt > 0)
            pause();
        if (std::rename(pair.source.c_str(), pair.target.c_str()) == 0)
            return true;
    }
    return false;
}

void WriteFailures(const std::string& path, const std::vector<CLockedFilePair>& failed) {
    // A file that cannot be made forgets the failures: nothing better to do
    // at start-up, and the update will list them again.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << FormatLockedFiles(failed);
}

} // namespace

std::vector<CLockedFilePair> ParseLockedFiles(std::string_view bytes) {
    std::vector<CLockedFilePair> pairs;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool last = end == std::string_view::npos;
        // A last line without LF runs to the end of the bytes; start then becomes size + 1, which
        // ends the loop.
        if (last)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // For "a\tb\r\n" the LF is at 4, so the line is "a\tb\r" and start becomes 5. Dropping the
        // CR and splitting at tab 1 gives source "a" and target "b".
        start = end + 1;
        if (!line.empty())
            line.remove_suffix(1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        CLockedFilePair pair{std::string(line.substr(0, tab)), std::string(line.substr(tab + 1))};
        if (!pair.source.empty() && !pair.target.empty())
            pairs.push_back(std::move(pair));
    }
    return pairs;
}

std::string FormatLockedFiles(const std::vector<CLockedFilePair>& pairs) {
    std::string text;
    for (const CLockedFilePair& pair : pairs)
        text += pair.source + '\t' + pair.target + "\r\n";
    return text;
}

// The function try block covers the whole body, so that nothing thrown, such as by an allocation
// or the pause, meets noexcept and terminates the program.
void FinishLockedFileUpdate(const std::string& programFolder,
                            const std::function<void()>& pause) noexcept try {
    const std::string path = programFolder + LockedFilesName;
    std::string bytes;
    const ReadResult read = ReadWhole(path, bytes);
    if (read == ReadResult::Absent)
        return;
    // A list that broke off while being read counts as empty: it is still deleted below, and none
    // of its pairs is replayed.
    const std::vector<CLockedFilePair> pairs =
        read == ReadResult::Read ? ParseLockedFiles(bytes) : std::vector<CLockedFilePair>{};
    // Gone before any replacement: a crash while replacing never replays a
    // half-done list.
    std::remove(path.c_str());
    const std::function<void()> wait =
        pause ? pause : [] { std::this_thread::sleep_for(LockedFileRetryPause); };
    std::vector<CLockedFilePair> failed;
    for (const CLockedFilePair& pair : pairs)
        if (!Replace(pair, wait))
            failed.push_back(pair);
    // After full success no list is written, so the next start ends at the Absent check.
    if (!failed.empty())
        WriteFailures(path, failed);
} catch (...) {
    // Start-up goes on without the replay.
}

#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// File replacements that an update could not make while the client ran,
// listed in "LockedFiles.tsv" beside the program and made at the next start.
struct CLockedFilePair {
    std::string source;
    std::string target;
    bool operator==(const CLockedFilePair&) const = default;
};

inline constexpr const char* LockedFilesName = "LockedFiles.tsv";

// The pairs of the file's bytes: lines split at LF, each losing its last
// character (the CR of its CR LF) unchecked; the source is the text before
// the first tab, the target everything after it. Lines without a tab and
// pairs with an empty side are skipped.
std::vector<CLockedFilePair> ParseLockedFiles(std::string_view bytes);

// The file's lines for the pairs, each ending with CR LF.
std::string FormatLockedFiles(const std::vector<CLockedFilePair>& pairs);

// Reads and deletes "LockedFiles.tsv" in the folder, then renames each
// source over its target, in file order, with up to three attempts and a
// pause before the second and third. A rename replaces its target
// atomically, so a pair that fails (its source missing, a folder not
// writable) leaves the target as it was. The pairs that failed are written
// back for the next start. Reports nothing and throws nothing.
void FinishLockedFileUpdate(const std::string& programFolder,
                            const std::function<void()>& pause = nullptr) noexcept;

inline constexpr std::chrono::milliseconds LockedFileRetryPause{1000};
inline constexpr int LockedFileAttempts = 3;

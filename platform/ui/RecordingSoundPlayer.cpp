/*
 * Logs each Play call with its outcome, and lets m_playing alone decide whether a sound counts as
 * playing.
 */
#include "platform/ui/RecordingSoundPlayer.h"

namespace Platform {

bool CRecordingSoundPlayer::Play(const std::string& file, SoundStart start) {
    const bool skipped = start == SoundStart::SkipWhilePlaying && IsPlaying();
    // A skipped or refused call leaves the current sound playing but is still logged.
    const bool started = !skipped && m_refused.count(file) == 0;
    if (started)
        m_playing = file;
    m_calls.push_back({file, start, started});
    return started;
}

std::vector<std::string> CRecordingSoundPlayer::Started() const {
    std::vector<std::string> files;
    for (const auto& call : m_calls)
        if (call.started)
            files.push_back(call.file);
    return files;
}

} // namespace Platform

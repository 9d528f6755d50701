#pragma once

#include "platform/ui/ISoundPlayer.h"

#include <set>
#include <vector>

namespace Platform {

// A player for tests: it plays nothing, records every call and keeps the rules
// of a real player. Every file starts unless the test refused it; a started
// sound plays until the test finishes it or another replaces it.
class CRecordingSoundPlayer : public ISoundPlayer {
public:
    struct Call {
        std::string file;
        SoundStart start;
        bool started;
    };

    bool Play(const std::string& file, SoundStart start = SoundStart::ReplacePlaying) override;
    bool IsPlaying() const override { return !m_playing.empty(); }
    void Stop() override { m_playing.clear(); }

    // The file playing now; empty when none.
    const std::string& Playing() const { return m_playing; }
    const std::vector<Call>& Calls() const { return m_calls; }
    // Files played, in order.
    std::vector<std::string> Started() const;

    // That file plays nothing from now on, as a missing or broken file.
    void Refuse(const std::string& file) { m_refused.insert(file); }
    void FinishPlaying() { m_playing.clear(); }

private:
    std::vector<Call> m_calls;
    std::set<std::string> m_refused;
    std::string m_playing;
};

} // namespace Platform

#pragma once

#include "platform/ui/ISoundPlayer.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>

class QSoundEffect;

namespace Platform {

// Plays through Qt Multimedia on the default output: one QSoundEffect per
// file, made at its first play and kept (the skin's sounds are a short fixed
// set). A file is checked each time it is played, so a file that went
// missing plays nothing. A sound counts as playing until the device says it
// ended or its length has passed, whichever comes first: without an audio
// device Qt reports every started sound as playing for ever.
class CSoundPlayer : public ISoundPlayer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit CSoundPlayer(Clock clock = &std::chrono::steady_clock::now);
    ~CSoundPlayer() override;

    bool Play(const std::string& file, SoundStart start = SoundStart::ReplacePlaying) override;
    bool IsPlaying() const override;
    void Stop() override;

    // How many files have an effect made for them.
    std::size_t CachedEffects() const { return m_effects.size(); }

private:
    QSoundEffect& EffectFor(const std::string& file);

    Clock m_clock;
    std::map<std::string, std::unique_ptr<QSoundEffect>> m_effects;
    QSoundEffect* m_current = nullptr;
    std::chrono::steady_clock::time_point m_playingUntil;
};

} // namespace Platform

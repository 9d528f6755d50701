#pragma once

#include "platform/ui/ISoundPlayer.h"

#include <cstdint>
#include <map>
#include <memory>

class QSoundEffect;

namespace Platform {

// Plays through Qt Multimedia on the default output: one QSoundEffect per
// file, made at its first play and kept (the skin's sounds are a short fixed
// set). A file is checked each time it is played, so a file that went
// missing plays nothing. A sound counts as playing until the device says it
// ended or its length has passed on the window layer's clock (Clock()),
// whichever comes first: without an audio device Qt reports every started
// sound as playing for ever.
class CSoundPlayer : public ISoundPlayer {
public:
    CSoundPlayer();
    ~CSoundPlayer() override;

    bool Play(const std::string& file, SoundStart start = SoundStart::ReplacePlaying) override;
    bool IsPlaying() const override;
    void Stop() override;

    // How many files have an effect made for them.
    std::size_t CachedEffects() const { return m_effects.size(); }

private:
    QSoundEffect& EffectFor(const std::string& file);

    static constexpr int MaxLoadWaitMs = 1000;
    bool AnyLoading() const;

    std::map<std::string, std::unique_ptr<QSoundEffect>> m_effects;
    QSoundEffect* m_current = nullptr;
    std::uint32_t m_playingUntil = 0; // a tick count
};

} // namespace Platform

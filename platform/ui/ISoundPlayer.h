#pragma once

#include <string>

namespace Platform {

// How a new sound treats one that is still playing.
enum class SoundStart {
    ReplacePlaying,   // the playing sound stops, the new one starts
    SkipWhilePlaying, // nothing starts while a sound plays
};

// Plays WAV files without waiting for them, one sound at a time. There is no
// default sound: a missing or unplayable file plays nothing and Play says so.
//
// The skin's sound player (PlaySkinSound) calls Play with the registered file
// and ReplacePlaying and returns what Play returns. CSoundPlayer plays through
// the sound device; tests give CRecordingSoundPlayer instead, since without an
// audio device the device reports every sound as playing and nothing can be
// heard or checked. User-interface thread only.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;

    // True when the sound started.
    virtual bool Play(const std::string& file, SoundStart start = SoundStart::ReplacePlaying) = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Stop() = 0;
};

} // namespace Platform

#include "platform/ui/SoundPlayer.h"

#include "platform/ui/WaveFile.h"

#include <QSoundEffect>
#include <QString>
#include <QUrl>

namespace Platform {

CSoundPlayer::CSoundPlayer(Clock clock) : m_clock(std::move(clock)) {}

CSoundPlayer::~CSoundPlayer() = default;

bool CSoundPlayer::Play(const std::string& file, SoundStart start) {
    if (start == SoundStart::SkipWhilePlaying && IsPlaying())
        return false;
    const auto duration = WaveDuration(file);
    if (!duration)
        return false;
    Stop();
    QSoundEffect& effect = EffectFor(file);
    effect.play();
    m_current = &effect;
    m_playingUntil = m_clock() + *duration;
    return true;
}

bool CSoundPlayer::IsPlaying() const {
    return m_current != nullptr && m_current->isPlaying() && m_clock() < m_playingUntil;
}

void CSoundPlayer::Stop() {
    if (m_current != nullptr)
        m_current->stop();
    m_current = nullptr;
}

QSoundEffect& CSoundPlayer::EffectFor(const std::string& file) {
    auto& effect = m_effects[file];
    if (!effect) {
        effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
    }
    return *effect;
}

} // namespace Platform

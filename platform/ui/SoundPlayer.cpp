#include "platform/ui/SoundPlayer.h"

#include "platform/ui/SystemClock.h"
#include "platform/ui/WaveFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

namespace Platform {

CSoundPlayer::CSoundPlayer() = default;

// An effect destroyed while Qt's loader thread still reads its file loses
// the sample that thread hands back, so the player lets loading finish first
// (a few milliseconds for the skin's short sounds; bounded all the same).
CSoundPlayer::~CSoundPlayer() {
    QElapsedTimer waited;
    waited.start();
    while (AnyLoading() && waited.elapsed() < MaxLoadWaitMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
}

bool CSoundPlayer::AnyLoading() const {
    for (const auto& [file, effect] : m_effects)
        if (effect->status() == QSoundEffect::Loading)
            return true;
    return false;
}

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
    m_playingUntil = Clock().TickCount() + static_cast<std::uint32_t>(duration->count());
    return true;
}

bool CSoundPlayer::IsPlaying() const {
    // Tick counts wrap: what is left of the sound is a signed difference.
    const auto left = static_cast<std::int32_t>(m_playingUntil - Clock().TickCount());
    return m_current != nullptr && m_current->isPlaying() && left > 0;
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

/*
 * Holds the table of the skin's sounds and renders a sound's voices into a WAV file in memory.
 * SynthesiseWav adds the voices into one buffer of doubles and converts it to 16-bit samples at
 * the end, so overlapping voices simply sum. Nothing depends on time or outside state, so the same
 * voices give the same bytes.
 */
#include "tools/skingen/SoundSynth.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace SkinGen {

namespace {

// Samples per second, used both for rendering and in the WAV header; sharing it keeps pitch and
// length right on playback.
constexpr int Rate = 22050;

Voice Tone(double start, double length, double from, double to, double gain, double decay) {
    return {start, length, from, to, gain, decay};
}

// The zero start pitch is what makes SynthesiseWav take its noise branch, so a Tone must start
// above 0 Hz.
Voice Noise(double start, double length, double gain, double decay) {
    return {start, length, 0, 0, gain, decay};
}

// A chip clink: two bright partials, the second slightly later.
std::vector<Voice> Clink(double pitch, int clinks) {
    // Clinks follow 55 ms apart, the lower tone rising 4% each time: Clink(2600, 3) gives 2600,
    // 2704 and 2808 Hz. The upper tone stays at 2.7 x pitch, here 7020 Hz, and must remain below
    // 11025 Hz, half the sample rate, or it would fold back to a wrong pitch.
    std::vector<Voice> voices;
    for (int i = 0; i < clinks; ++i) {
        const double at = i * 0.055;
        voices.push_back(Tone(at, 0.09, pitch * (1 + 0.04 * i), pitch * (1 + 0.04 * i), 0.35, 40));
        voices.push_back(Tone(at, 0.07, pitch * 2.7, pitch * 2.7, 0.15, 55));
        voices.push_back(Noise(at, 0.02, 0.12, 120));
    }
    return voices;
}

std::vector<SoundEntry> MakeSounds() {
    return {
        {"movecard", false, {Noise(0, 0.09, 0.5, 35), Tone(0, 0.05, 900, 500, 0.1, 60)}},
        {"movemoney", false, Clink(2600, 3)},
        {"away", false, {Tone(0, 0.16, 660, 660, 0.4, 10), Tone(0.17, 0.22, 440, 440, 0.4, 10)}},
        {"error", false, {Tone(0, 0.25, 180, 170, 0.45, 6), Tone(0, 0.25, 270, 255, 0.2, 6)}},
        {"congratulation",
         false,
         {Tone(0, 0.14, 523, 523, 0.35, 8), Tone(0.12, 0.14, 659, 659, 0.35, 8),
          Tone(0.24, 0.14, 784, 784, 0.35, 8), Tone(0.36, 0.3, 1046, 1046, 0.35, 5)}},
        {"tablewarning1",
         false,
         {Tone(0, 0.12, 880, 880, 0.4, 12), Tone(0.16, 0.12, 880, 880, 0.4, 12)}},
        {"tablewarning2",
         false,
         {Tone(0, 0.1, 1175, 1175, 0.4, 14), Tone(0.12, 0.1, 1175, 1175, 0.4, 14),
          Tone(0.24, 0.1, 1175, 1175, 0.4, 14)}},
        {"fold", true, {Noise(0, 0.16, 0.4, 14), Tone(0, 0.14, 500, 260, 0.15, 14)}},
        {"check", true, {Tone(0, 0.05, 140, 110, 0.6, 50), Tone(0.09, 0.05, 140, 110, 0.6, 50)}},
        {"call", true, Clink(2400, 2)},
        {"ante", true, Clink(2200, 1)},
        {"bringin", true, Clink(2000, 2)},
        {"smallblind", true, Clink(2800, 1)},
        {"bigblind", true, Clink(2500, 2)},
        {"bet", true, Clink(2300, 3)},
        {"raise", true, Clink(2700, 4)},
        {"show", true, {Noise(0, 0.07, 0.45, 40), Noise(0.08, 0.07, 0.45, 40)}},
        {"muck", true, {Noise(0, 0.2, 0.35, 12)}},
        {"wait", true, {Tone(0, 0.15, 520, 520, 0.3, 12)}},
        {"wait-bb", true, {Tone(0, 0.12, 520, 520, 0.3, 14), Tone(0.13, 0.12, 390, 390, 0.3, 14)}},
        {"hide", true, {Noise(0, 0.1, 0.35, 30), Tone(0, 0.1, 300, 200, 0.1, 30)}},
    };
}

} // namespace

// Built on the first call and kept until the program ends, so the reference stays valid.
const std::vector<SoundEntry>& Sounds() {
    static const auto sounds = MakeSounds();
    return sounds;
}

QByteArray SynthesiseWav(const std::vector<Voice>& voices) {
    double end = 0;
    for (const auto& voice : voices)
        end = std::max(end, voice.start + voice.length);
    // Adds 20 ms of silence after the last voice; with no voices, that silence is the whole sound.
    const int count = int(std::ceil((end + 0.02) * Rate));
    std::vector<double> mix(count, 0.0);
    uint32_t seed = 12345; // the same noise every time
    // The seed and the filter state carry on from one noise voice to the next, so two equal bursts
    // in a sound differ, and reordering noise voices changes the result.
    double low = 0;
    for (const auto& voice : voices) {
        double phase = 0;
        const int first = int(voice.start * Rate), length = int(voice.length * Rate);
        for (int i = 0; i < length && first + i < count; ++i) {
            const double t = double(i) / Rate;
            // Besides the decay, the level rises over the first 0.5 ms and falls to zero over the
            // last 2.5 ms, because an abrupt edge would be heard as a click.
            const double envelope = std::exp(-voice.decay * t) * std::min(1.0, t * 2000) *
                                    std::min(1.0, (voice.length - t) * 400);
            double sample;
            if (voice.from > 0) {
                // The phase is summed step by step because the pitch changes; the sine of pitch
                // times t would glide twice as far as asked.
                const double pitch = voice.from + (voice.to - voice.from) * t / voice.length;
                phase += 2 * std::numbers::pi * pitch / Rate;
                sample = std::sin(phase);
            } else {
                // The unsigned product wraps at 32 bits by design. The upper 24 bits are then
                // scaled to the range from -1 up to just below 1.
                seed = seed * 1664525u + 1013904223u;
                const double white = (seed >> 8) / double(1 << 24) * 2 - 1;
                low += 0.35 * (white - low); // a softer, papery noise
                sample = low * 1.8;
            }
            mix[first + i] += sample * voice.gain * envelope;
        }
    }
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    const quint32 dataBytes = quint32(count) * 2;
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // Format chunk: 16 bytes long, PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample. A change of channels or sample width touches several of these and
    // dataBytes.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(Rate) << quint32(Rate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    // Summed voices can exceed 1, and without the clamp the conversion could overflow 16 bits.
    // Full level becomes 30000, a little under the limit of 32767.
    for (double sample : mix)
        out << qint16(std::lround(std::clamp(sample, -1.0, 1.0) * 30000));
    return file;
}

} // namespace SkinGen

#pragma once

#include <QByteArray>
#include <string>
#include <vector>

namespace SkinGen {

// A short sound made of a few voices: tones gliding from one pitch to
// another, or filtered noise for the rustle of cards, each fading out.
struct Voice {
    double start = 0, length = 0.1; // seconds
    double from = 440, to = 440;    // hertz; 0 for noise
    double gain = 0.5;
    double decay = 8; // how fast it fades, per second
};

struct SoundEntry {
    std::string type; // the skin's sound type
    bool action = false;
    std::vector<Voice> voices;
};

const std::vector<SoundEntry>& Sounds();
// 16-bit mono PCM at 22050 Hz in a RIFF WAVE file.
QByteArray SynthesiseWav(const std::vector<Voice>& voices);

} // namespace SkinGen

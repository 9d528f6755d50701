#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Platform {

// The length of the sound in a WAV file of the kind the sound device plays
// (RIFF "WAVE" with a "fmt " chunk of integer PCM at 8, 16, 24 or 32 bits or
// 32-bit float, then a "data" chunk), rounded up to whole milliseconds. Empty
// when the file is missing, unreadable or not such a file. Reads the chunk
// headers only.
std::optional<std::chrono::milliseconds> WaveDuration(const std::string& path);

} // namespace Platform

/*
 * Works out how long a WAV file plays from its chunk headers. WaveDuration checks the RIFF header,
 * then walks the chunks: "fmt " gives the rate and frame size through ReadFormat, "data" ends the
 * walk with a result, and others are skipped. The format must come before the data, and a failed
 * read or an unsupported format gives an empty result.
 */
#include "platform/ui/WaveFile.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace Platform {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Reads little-endian bytes from the last to the first, so 44 AC gives 0xAC44, which is 44100. At
// most four bytes fit the result.
std::uint32_t Little(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

struct Format {
    std::uint32_t sampleRate = 0;
    std::uint32_t blockAlign = 0;
};

// The rate and frame size of a "fmt " chunk the device can play, else empty.
// An extensible format names its sample format in its sub-format.
std::optional<Format> ReadFormat(std::istream& in, std::uint32_t size) {
    constexpr std::uint32_t PlainSize = 16;
    constexpr std::uint32_t ExtensibleSize = 40;
    constexpr std::uint32_t LargestSize = 256;
    std::array<unsigned char, LargestSize> fmt{};
    // Chunks are padded to an even length, so the pad byte is read too. The largest size is even,
    // so the padded read still fits the array.
    if (size < PlainSize || size > LargestSize ||
        !in.read(reinterpret_cast<char*>(fmt.data()), size + (size & 1)))
        return std::nullopt;
    auto tag = Little(&fmt[0], 2);
    const auto channels = Little(&fmt[2], 2);
    const auto rate = Little(&fmt[4], 4);
    const auto blockAlign = Little(&fmt[12], 2);
    const auto bits = Little(&fmt[14], 2);
    // An extensible chunk too short to hold the sub-format gets tag 0, which the checks below
    // refuse.
    if (tag == FormatExtensible)
        tag = size >= ExtensibleSize ? Little(&fmt[24], 2) : 0;
    const bool integer = tag == FormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floating = tag == FormatFloat && bits == 32;
    // The frame size must match the other fields: 2 channels of 16 bits need 2 * 16 / 8 = 4 bytes.
    // A zero rate is refused because WaveDuration divides by it.
    if (!(integer || floating) || channels == 0 || rate == 0 || blockAlign != channels * bits / 8)
        return std::nullopt;
    return Format{rate, blockAlign};
}

} // namespace

std::optional<std::chrono::milliseconds> WaveDuration(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string_view(reinterpret_cast<char*>(&riff[0]), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(&riff[8]), 4) != "WAVE")
        return std::nullopt;
    std::optional<Format> format;
    std::array<unsigned char, 8> chunk{};
    while (in.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) {
        const std::string_view id(reinterpret_cast<char*>(&chunk[0]), 4);
        const std::uint32_t size = Little(&chunk[4], 4);
        if (id == "fmt ") {
            format = ReadFormat(in, size);
            if (!format)
                return std::nullopt;
        } else if (id == "data") {
            if (!format || size < format->blockAlign)
                return std::nullopt;
            const std::uint64_t frames = size / format->blockAlign;
            // Adding the rate less one rounds up: 1000 frames at 44100 Hz last 22.7 ms and give
            // 23. The 64-bit count keeps the multiplication from overflowing.
            return std::chrono::milliseconds((frames * 1000 + format->sampleRate - 1) /
                                             format->sampleRate);
        } else {
            // The pad byte of an odd-sized chunk is skipped as well, or the next header would be
            // read one byte early.
            in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

} // namespace Platform

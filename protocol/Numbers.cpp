#include "protocol/Numbers.h"

#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <stdexcept>

std::string IntToString(std::int32_t value) {
    return std::to_string(value);
}

std::string UIntToString(std::uint32_t value) {
    return std::to_string(value);
}

std::int32_t StringToInt(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const long value = std::strtol(begin, &end, 10);
    if (text.empty() || end != begin + text.size())
        throw std::logic_error("ERROR: Cannot convert " + text + " to int");
    // strtol clamps to the range of a 32-bit long; keep that on a 64-bit long.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

std::int64_t AppendSign(std::string& out, std::int32_t value) {
    std::int64_t magnitude = value;
    if (magnitude < 0) {
        out += '-';
        magnitude = -magnitude;
    }
    return magnitude;
}

void AppendTwoDigits(std::string& out, std::int64_t value) {
    if (value < 10)
        out += '0';
    out += std::to_string(value);
}

std::string FormatDuration(std::int32_t seconds) {
    std::string out;
    const std::int64_t s = AppendSign(out, seconds);
    const std::int64_t days = s / 86400;
    if (days > 0)
        out += std::to_string(days) + "d ";
    AppendTwoDigits(out, s / 3600 % 24);
    out += ':';
    AppendTwoDigits(out, s / 60 % 60);
    out += ':';
    AppendTwoDigits(out, s % 60);
    return out;
}

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrc32Table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> Crc32Table = MakeCrc32Table();

} // namespace

std::uint32_t Crc32(const void* bytes, std::size_t length) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i)
        crc = Crc32Table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

namespace {

// A function-local start, so that a call from another global's constructor
// still counts from a set time.
std::chrono::steady_clock::time_point ProcessStart() {
    static const auto start = std::chrono::steady_clock::now();
    return start;
}

// Set while the process starts, not at the first call.
const auto ProcessStartTaken = ProcessStart();

} // namespace

std::int64_t ElapsedMilliseconds() {
    // clock() counts processor time here, hence a monotonic clock.
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now() - ProcessStart()).count();
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Decimal text, "-" for negatives, no grouping.
std::string IntToString(std::int32_t value);
std::string UIntToString(std::uint32_t value);

// Base-10 text to a 32-bit integer; leading blanks and a sign are accepted,
// trailing characters are not. Out-of-range values come back clamped.
// Throws std::logic_error "ERROR: Cannot convert <text> to int".
std::int32_t StringToInt(const std::string& text);

// Appends "-" for a negative value and gives its magnitude, in 64 bits so that
// the most negative value has one.
std::int64_t AppendSign(std::string& out, std::int32_t value);
// Appends a value of 0 or more in at least two digits ("0" before 0..9).
void AppendTwoDigits(std::string& out, std::int64_t value);

// "[-][<d>d ]hh:mm:ss" of a signed count of seconds.
std::string FormatDuration(std::int32_t seconds);

// CRC-32 of IEEE 802.3 (as zlib and PNG); 0 for an empty buffer.
std::uint32_t Crc32(const void* bytes, std::size_t length);

// Milliseconds since the process started, from a monotonic clock.
std::int64_t ElapsedMilliseconds();

#pragma once

#include <cstdint>
#include <string>

// The server's time texts are UTC, "YYYY-MM-DD hh:mm:ss", at times with ".000"
// behind the seconds, and "1900-01-01 00:00:00" for no date.

// Minutes to add to UTC to get local standard time (daylight saving not applied).
int GetTimeZoneBias();

// The current UTC time as a server time text.
std::string utcNowAsString();

// Seconds from `second` to `first`, both server time texts without ".000".
// Throws std::logic_error "Wrong date time format: <text>".
std::int64_t SecondsBetween(const std::string& first, const std::string& second);

// Display forms of a server time text; an empty text when it cannot be read
// or is the null date.
std::string FormatShortDateTime(const std::string& text); // "Mar-02 01:05PM", as sent (UTC)
std::string FormatTimeOfDay(const std::string& text);     // "01:05:09PM", as sent (UTC)
std::string FormatLocalDateTime(const std::string& text); // "2007-03-02 14:05:09", local time

#include "protocol/DateTime.h"

#include "protocol/Numbers.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace {

const std::string& NullDateTimeText() {
    static const std::string text = "1900-01-01 00:00:00";
    return text;
}

// The index-th field (from 0) of `text` split at `separator`; empty when
// there are fewer fields.
std::string GetTextField(const std::string& text, char separator, int index) {
    std::size_t begin = 0;
    for (; index > 0; --index) {
        begin = text.find(separator, begin);
        if (begin == std::string::npos)
            return {};
        ++begin;
    }
    return text.substr(begin, text.find(separator, begin) - begin);
}

std::tm ParseDateTime(const std::string& text) {
    try {
        const std::string date = GetTextField(text, ' ', 0);
        const std::string time = GetTextField(text, ' ', 1);
        std::tm record{};
        record.tm_year = StringToInt(GetTextField(date, '-', 0)) - 1900;
        record.tm_mon = StringToInt(GetTextField(date, '-', 1)) - 1;
        record.tm_mday = StringToInt(GetTextField(date, '-', 2));
        record.tm_hour = StringToInt(GetTextField(time, ':', 0));
        record.tm_min = StringToInt(GetTextField(time, ':', 1));
        record.tm_sec = StringToInt(GetTextField(time, ':', 2));
        record.tm_isdst = -1;
        return record;
    } catch (const std::logic_error&) {
        throw std::logic_error("Wrong date time format: " + text);
    }
}

std::string FormatDateTime(const std::tm& record) {
    std::string out = std::to_string(record.tm_year + 1900);
    const int fields[] = {record.tm_mon + 1, record.tm_mday, record.tm_hour, record.tm_min,
                          record.tm_sec};
    const char separators[] = {'-', '-', ' ', ':', ':'};
    for (int i = 0; i < 5; ++i) {
        out += separators[i];
        AppendTwoDigits(out, fields[i]);
    }
    return out;
}

// Reads a decimal number of `minDigits` to `maxDigits` digits at `pos`, then
// the character `end`, or the end of the text when `end` is 0.
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t minDigits,
                std::size_t maxDigits, char end, int& value) {
    const std::size_t begin = pos;
    value = 0;
    while (pos < text.size() && pos - begin < maxDigits &&
           std::isdigit(static_cast<unsigned char>(text[pos])))
        value = value * 10 + (text[pos++] - '0');
    if (pos - begin < minDigits)
        return false;
    if (end == 0)
        return pos == text.size();
    if (pos >= text.size() || text[pos] != end)
        return false;
    ++pos;
    return true;
}

// Accepts "YYYY-M-D h:m:s" (month, day and the time in one or two digits)
// naming a real date and time of day, read as a UTC calendar record.
bool ParseCalendarText(std::string_view text, std::tm& out) {
    struct Field {
        std::size_t minDigits, maxDigits;
        char end;
    };
    static constexpr Field fields[] = {{4, 4, '-'}, {1, 2, '-'}, {1, 2, ' '},
                                       {1, 2, ':'}, {1, 2, ':'}, {1, 2, 0}};
    int values[6];
    std::size_t pos = 0;
    for (int i = 0; i < 6; ++i)
        if (!ReadNumber(text, pos, fields[i].minDigits, fields[i].maxDigits, fields[i].end,
                        values[i]))
            return false;
    std::tm record{};
    record.tm_year = values[0] - 1900;
    record.tm_mon = values[1] - 1;
    record.tm_mday = values[2];
    record.tm_hour = values[3];
    record.tm_min = values[4];
    record.tm_sec = values[5];
    // A field beyond its range (month 13, February 30, 24:00) moves the others
    // when normalised; such a text names no date.
    std::tm normalised = record;
    const std::time_t value = timegm(&normalised);
    std::tm check{};
    if (!gmtime_r(&value, &check) || check.tm_year != record.tm_year ||
        check.tm_mon != record.tm_mon || check.tm_mday != record.tm_mday ||
        check.tm_hour != record.tm_hour || check.tm_min != record.tm_min ||
        check.tm_sec != record.tm_sec)
        return false;
    out = check;
    return true;
}

// True when `text` is a server time text other than the null date.
bool ParseServerTime(std::string text, std::tm& out) {
    const std::string_view millis = ".000";
    if (text.size() > millis.size() && text.ends_with(millis))
        text.resize(text.size() - millis.size());
    if (text == NullDateTimeText())
        return false;
    return ParseCalendarText(text, out);
}

// Month names and AM/PM in English whatever the user's locale.
std::string FormatSystemTime(const std::tm& record, const char* pattern) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::put_time(&record, pattern);
    return out.str();
}

std::string FormatServerTime(const std::string& text, const char* pattern) {
    std::tm record{};
    if (!ParseServerTime(text, record))
        return {};
    return FormatSystemTime(record, pattern);
}

} // namespace

int GetTimeZoneBias() {
    // The offset of whichever half of the year has no daylight saving (the
    // southern hemisphere saves in January).
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    if (!gmtime_r(&now, &today))
        return 0;
    long offset = 0;
    for (const int month : {0, 6}) {
        std::tm probe{};
        probe.tm_year = today.tm_year;
        probe.tm_mon = month;
        probe.tm_mday = 1;
        probe.tm_hour = 12;
        const std::time_t when = timegm(&probe);
        std::tm local{};
        if (!localtime_r(&when, &local))
            continue;
        offset = local.tm_gmtoff;
        if (local.tm_isdst <= 0)
            break;
    }
    return static_cast<int>(offset / 60);
}

// The system clock, as everything that compares with this text reads it;
// std::time may lag it by a tick just after a second begins.
std::string utcNowAsString() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm record{};
    if (!gmtime_r(&now, &record))
        throw std::logic_error("gmtime( &now ) returned NULL in utcNowAsString()");
    return FormatDateTime(record);
}

std::int64_t SecondsBetween(const std::string& first, const std::string& second) {
    std::tm a = ParseDateTime(first);
    std::tm b = ParseDateTime(second);
    // Both are UTC texts: reading them as local times would shift the result
    // by the daylight-saving hour when a change lies between them.
    return static_cast<std::int64_t>(timegm(&a)) - static_cast<std::int64_t>(timegm(&b));
}

std::string FormatShortDateTime(const std::string& text) {
    return FormatServerTime(text, "%b-%d %I:%M%p");
}

std::string FormatTimeOfDay(const std::string& text) {
    return FormatServerTime(text, "%I:%M:%S%p");
}

std::string FormatLocalDateTime(const std::string& text) {
    std::tm record{};
    if (!ParseServerTime(text, record))
        return {};
    const std::time_t value = timegm(&record);
    std::tm local{};
    if (!localtime_r(&value, &local))
        return {};
    return FormatSystemTime(local, "%Y-%m-%d %H:%M:%S");
}

#include "net/HttpDate.h"

#include <cstdio>

namespace {

constexpr const char* DayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* MonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

// gmtime_r and fixed names: the library's own formatter breaks the time down
// in gmtime's shared buffer, so parallel downloads sent each other's dates.
std::string FormatHttpDate(std::time_t time) {
    std::tm parts{};
    if (!gmtime_r(&time, &parts))
        return {};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", DayNames[parts.tm_wday],
                  parts.tm_mday, MonthNames[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour,
                  parts.tm_min, parts.tm_sec);
    return text;
}

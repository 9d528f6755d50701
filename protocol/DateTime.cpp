#include "protocol/DateTime.h"

#include <stdexcept>

int GetTimeZoneBias() {
    return 0;
}

std::string utcNowAsString() {
    return {};
}

std::int64_t SecondsBetween(const std::string&, const std::string&) {
    return 0;
}

std::string FormatShortDateTime(const std::string&) {
    return {};
}

std::string FormatTimeOfDay(const std::string&) {
    return {};
}

std::string FormatLocalDateTime(const std::string&) {
    return {};
}

#include "protocol/Money.h"

#include "protocol/TextConverter.h"

#include <algorithm>
#include <boost/format.hpp>
#include <cstdint>
#include <string_view>

namespace {

std::string PlainAmount(int cents) {
    std::string out;
    // In 64 bits, so that the most negative amount has an absolute value.
    std::int64_t value = cents;
    if (value < 0) {
        out += '-';
        value = -value;
    }
    const std::int64_t units = value / 100;
    const std::int64_t c = value % 100;
    if (c == 0)
        return out + std::to_string(units);
    if (units != 0)
        out += std::to_string(units);
    out += '.';
    out += static_cast<char>('0' + c / 10);
    out += static_cast<char>('0' + c % 10);
    return out;
}

// True when a directive of `format` asks for a width, precision or column
// above 255: Boost.Format would pad each amount to that size, and a server
// could make every money text gigabytes long.
bool HasHugeField(std::string_view format) {
    constexpr std::string_view DirectiveChars = "0123456789-+ #'_=<>|.$*";
    std::size_t i = format.find('%');
    while (i != std::string_view::npos && i + 1 < format.size()) {
        if (format[i + 1] == '%') {
            i = format.find('%', i + 2);
            continue;
        }
        std::size_t j = i + 1;
        std::uint64_t number = 0;
        for (; j < format.size() && DirectiveChars.find(format[j]) != std::string_view::npos; ++j) {
            const bool digit = format[j] >= '0' && format[j] <= '9';
            number = digit ? std::min<std::uint64_t>(number * 10 + (format[j] - '0'), 1000) : 0;
            if (number > 255)
                return true;
        }
        // The closing "%" of a "%N%" directive starts nothing.
        i = format.find('%', j < format.size() && format[j] == '%' ? j + 1 : j);
    }
    return false;
}

} // namespace

std::string FormatMoney(int cents, int moneyType) {
    std::string amount = PlainAmount(cents);
    if (moneyType == -1)
        return amount;
    const std::string& format = TheMoneyTypeConverter.GetByValue(moneyType).format;
    if (HasHugeField(format))
        return amount;
    try {
        return (boost::format(format) % amount).str();
    } catch (const boost::io::format_error&) {
        // A server-sent format that does not take one argument must not stop
        // every amount of its money type from showing.
        return amount;
    }
}

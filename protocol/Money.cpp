#include "protocol/Money.h"

#include "protocol/TextConverter.h"

#include <boost/format.hpp>
#include <cstdint>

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

} // namespace

std::string FormatMoney(int cents, int moneyType) {
    std::string amount = PlainAmount(cents);
    if (moneyType == -1)
        return amount;
    const std::string& format = TheMoneyTypeConverter.GetByValue(moneyType).format;
    try {
        return (boost::format(format) % amount).str();
    } catch (const boost::io::format_error&) {
        // A server-sent format that does not take one argument must not stop
        // every amount of its money type from showing.
        return amount;
    }
}

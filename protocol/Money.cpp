#include "protocol/Money.h"

#include "protocol/Numbers.h"
#include "protocol/TextConverter.h"

#include <boost/format.hpp>
#include <cstdint>
#include <string_view>

namespace {

std::string PlainAmount(std::int64_t cents) {
    std::string out;
    if (cents < 0)
        out += '-';
    // The magnitude in unsigned arithmetic: the lowest amount has no positive.
    const std::uint64_t value = cents < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(cents)
                                          : static_cast<std::uint64_t>(cents);
    const std::uint64_t units = value / 100;
    const std::int64_t c = static_cast<std::int64_t>(value % 100);
    if (c == 0)
        return out + std::to_string(units);
    if (units != 0)
        out += std::to_string(units);
    out += '.';
    AppendTwoDigits(out, c);
    return out;
}

// True when `format` is literal text with "%%" and at least one "%1%" and
// nothing else. Boost.Format's parser writes past its buffers on some
// malformed patterns and pads to any width it is given, so a server-sent
// pattern reaches it only in this form.
bool IsPlaceholderPattern(std::string_view format) {
    bool placeholder = false;
    for (std::size_t i = format.find('%'); i != std::string_view::npos; i = format.find('%', i)) {
        if (format.substr(i, 2) == "%%") {
            i += 2;
        } else if (format.substr(i, 3) == "%1%") {
            placeholder = true;
            i += 3;
        } else {
            return false;
        }
    }
    return placeholder;
}

} // namespace

std::string FormatMoney(std::int64_t cents, int moneyType) {
    std::string amount = PlainAmount(cents);
    if (moneyType == -1)
        return amount;
    const std::string& format = TheMoneyTypeConverter.GetByValue(moneyType).format;
    // A server-sent format that does not take the one amount must not stop
    // every amount of its money type from showing.
    if (!IsPlaceholderPattern(format))
        return amount;
    return (boost::format(format) % amount).str();
}

// Feeds arbitrary text to the readers of server-sent texts: the converters
// document, money formats taken from it and the server's time texts. Every
// input must end in a result or in the converters' domain error.
#include "protocol/DateTime.h"
#include "protocol/Money.h"
#include "protocol/TextConverter.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    InitTextConverters();
    if (const auto document = ParseXmlText(text)) {
        try {
            LoadTextConvertersFromXml(document->document_element());
        } catch (const std::domain_error&) {
        }
    }
    for (const int moneyType : {'P', 'R'})
        (void)FormatMoney(-12345, moneyType);
    // The whole input as a server-sent money format.
    const CTextConverterItem realMoney[] = {{'R', "mt.real-money", "Real Money", text}};
    TheMoneyTypeConverter.SetItems(realMoney, 1);
    (void)FormatMoney(250, 'R');
    (void)FormatShortDateTime(text);
    (void)FormatLocalDateTime(text);
    try {
        (void)SecondsBetween(text, "2007-03-02 12:00:00");
    } catch (const std::logic_error&) {
    }
    return 0;
}

/*
 * Fills the server-sent settings from the property elements of an XML document. ParseMiniConfig
 * works on a copy: each reader looks up one property, converts its "value" and writes into that
 * copy, and AssignServerValues carries the result over after the last reader has succeeded. An
 * exception from a reader therefore leaves the live settings as they were.
 */
#include "net/ClientConfig.h"

#include "protocol/XmlHelpers.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// Every value that is present but does not convert fails the whole document.
[[noreturn]] void ThrowBadValue() {
    throw std::runtime_error("A COM error has occurred during miniconfig parsing");
}

// Takes the converter's empty optional as a failure and throws, so the assignment in the caller
// never happens.
template <class T> T Converted(const std::optional<T>& value) {
    if (!value)
        ThrowBadValue();
    return *value;
}

// The attribute "value" of the property element of that kind and key.
std::optional<std::string> PropertyValue(pugi::xml_node root, std::string_view tag,
                                         std::string_view key) {
    return AttributeText(FindChildByAttribute(root, tag, "name", key), "value");
}

} // namespace

void ReadStringProperty(pugi::xml_node root, std::string_view key, std::string& target) {
    if (const auto text = PropertyValue(root, "property-str", key))
        target = *text;
}

void ReadUIntProperty(pugi::xml_node root, std::string_view key, std::uint32_t& target) {
    if (const auto text = PropertyValue(root, "property-uint", key))
        target = Converted(XmlTextToUInt(*text));
}

void ReadBoolProperty(pugi::xml_node root, std::string_view key, bool& target) {
    if (const auto text = PropertyValue(root, "property-bool", key))
        target = Converted(XmlTextToBool(*text));
}

void ReadUIntListProperty(pugi::xml_node root, std::string_view tag, std::string_view attribute,
                          std::string_view key, std::vector<std::uint32_t>& target) {
    // Emptied before the lookup, so target is already cleared if a later line throws.
    // ParseMiniConfig passes the vectors of its copy and keeps the current lists that way.
    target.clear();
    const pugi::xml_node list = FindChildByAttribute(root, tag, attribute, key);
    for (const pugi::xml_node item : ElementsByTagName(list, "item")) {
        const auto text = AttributeText(item, "value");
        // Unlike a scalar property, an item without "value" is an error, as there is no earlier
        // value to keep.
        if (!text)
            ThrowBadValue();
        target.push_back(Converted(XmlTextToUInt(*text)));
    }
    // Document order is not kept: items 9, 2, 6 end as 2, 6, 9. Duplicates stay.
    std::sort(target.begin(), target.end());
}

void CClientConfig::ParseMiniConfig(pugi::xml_node root) {
    // Starting from the current values and not from the defaults means that a scalar without
    // "value" keeps the setting in force.
    CClientConfig read(*this);
    ReadStringProperty(root, "ClientTitle", read.ClientTitle);
    ReadStringProperty(root, "DavUrl", read.DavUrl);
    ReadUIntProperty(root, "ClientAutoLogoutTimeout", read.ClientAutoLogoutTimeout);
    ReadUIntProperty(root, "RequestPlayMoneyLimit", read.RequestPlayMoneyLimit);
    ReadUIntProperty(root, "RequestPlayMoneyStep", read.RequestPlayMoneyStep);
    ReadBoolProperty(root, "RegistrationRequireMinimumFields",
                     read.RegistrationRequireMinimumFields);
    ReadUIntListProperty(root, "property-uint-list", "name", "TableAllowedSeats",
                         read.TableAllowedSeats);
    ReadUIntListProperty(root, "property-uint-list", "name", "TableAllowedSpeeds",
                         read.TableAllowedSpeeds);
    ReadUIntListProperty(root, "property-uint-list", "name", "TableAllowedLowBets",
                         read.TableAllowedLowBets);
    ReadUIntListProperty(root, "property-uint-list", "name", "TournamentAllowedMaxPlayers",
                         read.TournamentAllowedMaxPlayers);
    // Done on the copy, so the live DavUrl is never seen without its closing "/". An empty one
    // stays empty.
    if (!read.DavUrl.empty() && read.DavUrl.back() != '/')
        read.DavUrl += '/';
    AssignServerValues(read);
}

// Everything but the two session tokens, which a parse never changes.
void CClientConfig::AssignServerValues(const CClientConfig& from) {
    // Copied field by field because assigning the whole object would also write the tokens, one of
    // which other threads read. A new server-sent field needs its own line here, or its parsed
    // value is lost with the copy.
    TableAllowedSeats = from.TableAllowedSeats;
    TableAllowedSpeeds = from.TableAllowedSpeeds;
    TableAllowedLowBets = from.TableAllowedLowBets;
    TournamentAllowedMaxPlayers = from.TournamentAllowedMaxPlayers;
    ClientTitle = from.ClientTitle;
    ClientAutoLogoutTimeout = from.ClientAutoLogoutTimeout;
    RequestPlayMoneyStep = from.RequestPlayMoneyStep;
    RequestPlayMoneyLimit = from.RequestPlayMoneyLimit;
    DavUrl = from.DavUrl;
    RegistrationRequireMinimumFields = from.RegistrationRequireMinimumFields;
}

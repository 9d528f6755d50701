/*
 * Stores the attributes of a params element as text and converts them only when asked. The integer
 * and boolean readers both go through Get, so an absent key raises the same error in each.
 */
#include "skin/res/ResParams.h"

#include "skin/res/ElementReaders.h"
#include "skin/res/ResException.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace Res {

namespace {

std::int32_t LeadingInt(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos)
        return 0;
    text.remove_prefix(start);
    const bool negative = text.front() == '-';
    if (text.front() == '-' || text.front() == '+')
        text.remove_prefix(1);
    // One more than the largest 32-bit value, the magnitude of the smallest. Capping at every
    // digit keeps the 64-bit product from overflowing, however long the text.
    constexpr std::int64_t Limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        magnitude = std::min(magnitude * 10 + (c - '0'), Limit);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // The final clamp matters on the positive side: "2147483648" becomes 2147483647, while
    // "-2147483648" is exact.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

void CResParams::Parse(pugi::xml_node element) {
    if (!element)
        throw InternalCheckError("pNode is NULL", __LINE__);
    ReadElementName(element, name);
    values.clear();
    // Should an attribute name occur twice, the later value replaces the earlier.
    for (const pugi::xml_attribute attribute : element.attributes())
        values[attribute.name()] = attribute.value();
}

const std::string& CResParams::Get(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end())
        throw CResException("Attribute with name '" + key + "' not found");
    return found->second;
}

std::int32_t CResParams::GetInt(const std::string& key) const {
    return LeadingInt(Get(key));
}

} // namespace Res

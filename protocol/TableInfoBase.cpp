/*
 * Formats the id for table dumps; even ten digits fit the buffer.
 */
#include "protocol/TableInfoBase.h"

#include <cstdio>

namespace Poker {

std::string CTableInfoBase::BaseText() const {
    char text[32];
    std::snprintf(text, sizeof text, "Table[%6u]", static_cast<unsigned>(id));
    return text;
}

} // namespace Poker

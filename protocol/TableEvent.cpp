/*
 * Renders a table event as one line; a tableId of -1 shows as 4294967295.
 */
#include "protocol/TableEvent.h"

#include "protocol/RecordText.h"

namespace Poker {

std::string CTableEvent::ToString() const {
    return "CTableEvent( tableId=" + UnsignedText(tableId) +
           ", eventType=" + std::to_string(eventType) + ", text=" + text + " )";
}

} // namespace Poker

/*
 * Renders a server record as one line of text; the type letter is shown as the key of its item in
 * TheGameTypeConverter, which InitTextConverters fills.
 */
#include "protocol/ServerInfo.h"

#include "protocol/RecordText.h"
#include "protocol/TextConverter.h"

namespace Poker {

std::string CServerInfo::ToString() const {
    return "CServerInfo( id=" + UnsignedText(id) + ", slot=" + slot + ", address=" + address +
           ", type=" + TheGameTypeConverter.GetByValue(type).key +
           ", rerminating=" + (rerminating ? "yes" : "no") + ", upTime=" + UnsignedText(upTime) +
           ", tourns=" + std::to_string(tourns) + ", tables=" + std::to_string(tables) + " )";
}

} // namespace Poker

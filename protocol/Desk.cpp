/*
 * Renders a board as one line of text, its amounts passed through FormatMoney.
 */
#include "protocol/Desk.h"

#include "protocol/Money.h"
#include "protocol/RecordText.h"

namespace Poker {

std::string CDesk::ToString() const {
    return "CDesk(" + CardsToText(cards) + " pot = " + FormatMoney(pot) +
           ", rake = " + FormatMoney(rake) + ")";
}

} // namespace Poker

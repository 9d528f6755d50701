#pragma once

#include "clients/common/dialogs/TableDetailsRow.h"

#include <string>
#include <vector>

namespace Poker {
class CMessage;
}

// What the details list shows of the selected table: its seated players,
// then, when anybody waits, an empty row, "WAIT LIST" and the waiting
// players; and whether the player is among those waiting.
struct TableDetails {
    std::vector<TableDetailsRow> rows;
    bool onWaitList = false;
};

// From a "TableState", amounts in the table's money type. ownNick is the
// logged-in player's nick from the newest "UserDetails", or null when none
// has come: then the player waits nowhere.
TableDetails MakeTableDetails(const Poker::CMessage& tableState, int moneyType,
                              const std::string* ownNick);

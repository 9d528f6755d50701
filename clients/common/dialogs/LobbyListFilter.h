#pragma once

// Which rows of a lobby list are shown: one money type or both, and for
// tables whether full ones hide, for tournaments whether only those taking
// registrations show.
struct LobbyListFilter {
    bool byMoney = false;
    int money = 'R'; // MoneyType letter, read only with byMoney
    bool hideFull = false;
    bool registeringOnly = false;
};

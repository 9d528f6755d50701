/*
 * Turns table and tournament rows into the texts of list cells and labels. A list asks by column
 * number and gets one freshly built string, empty for a column it does not know; codes such as pot
 * type or speed go through the protocol's converters, amounts through FormatMoney. Nothing is
 * cached, so a changed row shows its new values at the next request.
 */
#include "clients/common/dialogs/LobbyListTexts.h"

#include "clients/common/dialogs/TableRowList.h"
#include "clients/common/dialogs/TournamentRowList.h"
#include "protocol/DateTime.h"
#include "protocol/Money.h"
#include "protocol/TextConverter.h"

#include <array>
#include <cstdint>

namespace {

bool IsContinuationByte(char c) {
    // UTF-8 bytes of the form 10xxxxxx continue a character: in C3 A9 the first byte starts one
    // and A9 belongs to it.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

const std::string& MoneyTypeText(int code) {
    return TheMoneyTypeConverter.GetByValue(code).text;
}
const std::string& PotTypeText(int code) {
    return ThePotTypeConverter.GetByValue(code).text;
}
const std::string& SpeedText(int code) {
    return TheGameSpeedConverter.GetByValue(code).text;
}

} // namespace

std::string CutToListBuffer(std::string text) {
    // 258 characters. A text of 259 still fits beside its terminator and stays whole, one of 260
    // is cut to 258.
    constexpr std::size_t keep = LobbyTextBufferSize - 2;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i]))
            continue;
        if (characters == keep) {
            // Cut only when the whole text does not fit the buffer.
            std::size_t rest = 0;
            // Counting stops at two, since two characters beyond the 258 already prove that the
            // text is too long.
            for (std::size_t j = i; j < text.size() && rest < 2; ++j)
                rest += !IsContinuationByte(text[j]);
            // Byte i starts a character, so cutting here leaves the one before it complete.
            if (rest >= 2)
                text.resize(i);
            return text;
        }
        ++characters;
    }
    return text;
}

std::string TableStakesText(const Poker::CTableInfo& row) {
    // Widened before doubling, so that a large 32-bit stake cannot overflow; a base of 500 gives
    // 500 and 1000 in the same unit.
    return FormatMoney(row.baseStake, row.mt) + "/" +
           FormatMoney(2 * std::int64_t{row.baseStake}, row.mt);
}

std::string TableItemText(const Poker::CTableInfo& row, int column) {
    switch (column) {
    case 0:
        return CutToListBuffer(GetTableDisplayName(row));
    case 1:
        return TableStakesText(row);
    case 2:
        return MoneyTypeText(row.mt);
    case 3:
        return std::to_string(row.players) + "/" + std::to_string(row.seats);
    case 4:
        return PotTypeText(row.potType);
    case 5:
        return SpeedText(row.speed);
    case 6:
        return std::to_string(row.handsPerHour);
    case 7:
        return FormatMoney(row.avgPot, row.mt);
    default:
        return {};
    }
}

std::string TableInfoText(const Poker::CTableInfo& row) {
    return TableStakesText(row) + " " + PotTypeText(row.potType);
}

std::string TournamentItemText(const Poker::CTournamentInfo& row, int column) {
    const bool sitAndGo = row.ttype == 'G';
    // Skips the start time: column 2 of a sit-and-go becomes case 3, its game type, and column 4
    // becomes case 5, the buy-in. Columns 0 and 1 are the same for both kinds.
    if (sitAndGo && column >= 2)
        ++column;
    switch (column) {
    case 0:
        return GetTournamentDisplayName(row);
    case 1:
        return TheTournamentStateConverter.GetByValue(row.state).text;
    case 2:
        return FormatShortDateTime(FormatLocalDateTime(row.start));
    case 3:
        return TheGameTypeConverter.GetByValue(row.gtype).text;
    case 4:
        // A sit-and-go shows its entrants against the maximum, such as 3/9, other tournaments the
        // entrants alone.
        if (sitAndGo)
            return std::to_string(row.entrants) + "/" + std::to_string(row.maxPl);
        return std::to_string(row.entrants);
    case 5:
        return FormatMoney(row.buyIn, row.moneyType);
    default:
        return {};
    }
}

std::string TournamentInfoText(const Poker::CTournamentInfo& row) {
    return FormatMoney(row.buyIn, row.moneyType) + " + " +
           FormatMoney(row.entryFee, row.moneyType) + " " + PotTypeText(row.ptype);
}

std::string TournamentDetailsText(const Poker::CTournamentInfo& row, int item, int column) {
    static const std::array<const char*, 4> captions{"State", "Money type", "Pot Type", "Speed"};
    // Keeps the array index below in range, and leaves item 3, the speed, as the one that reaches
    // the default case.
    if (item < 0 || item >= static_cast<int>(captions.size()))
        return {};
    if (column == 0)
        return captions[static_cast<std::size_t>(item)];
    if (column != 1)
        return {};
    switch (item) {
    case 0:
        return TheTournamentStateConverter.GetByValue(row.state).text;
    case 1:
        return MoneyTypeText(row.moneyType);
    case 2:
        return PotTypeText(row.ptype);
    default:
        return SpeedText(row.speed);
    }
}

/*
 * Builds the texts of the value labels for the state a tournament is in. StateViewValues switches
 * on the state and hands over to one builder per state, whose values stand in the label order of
 * that state's layout, so adding or moving a value means changing StateViewLayouts with it. The
 * finished view draws on FinishedPrizes and the seating view on SeatedPlayers. Nothing is kept
 * between calls: a result follows from the records passed in and the converters and formatters
 * used on them.
 */
#include "clients/common/dialogs/tournament/TournamentStateView.h"

#include "clients/common/dialogs/tournament/PlayerInTournamentLess.h"
#include "clients/common/dialogs/tournament/TournamentLobbyTexts.h"
#include "protocol/DateTime.h"
#include "protocol/Money.h"
#include "protocol/TextConverter.h"
#include "protocol/TournamentTables.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

using Values = std::vector<std::optional<std::string>>;

// Flags that mark a tournament cancelled by an administrator.
constexpr int AdminCancelMask = 22;
constexpr std::size_t PrizeLabels = 3;
constexpr std::size_t FirstPrizeLabel = 4;

std::string DateText(const std::string& serverTime) {
    return FormatShortDateTime(FormatLocalDateTime(serverTime));
}

std::string Number(int value) {
    return std::to_string(value);
}

std::string SpeedText(const Poker::CTournamentInfoEx& t) {
    return TheGameSpeedConverter.GetByValue(t.speed).text;
}

// The second amount is twice the first, doubled in 64 bits.
std::string StakesText(unsigned level, int moneyType) {
    const std::int64_t low = TournamentLevelLowBet(level);
    return FormatMoney(low, moneyType) + "/" + FormatMoney(2 * low, moneyType);
}

Values Announced(const Poker::CTournamentInfoEx& t) {
    return {t.ttype == 'G' ? "Sit&Go tournament" : DateText(t.start),
            DateText(t.registrationDate),
            Number(t.maxPl),
            SpeedText(t),
            FormatMinutesSeconds(t.levelTime),
            FormatMinutesSeconds(t.breakTime),
            FormatMinutesSeconds(t.playingTime)};
}

Values Registering(const Poker::CTournamentInfoEx& t) {
    // The doubled ampersand is the system's text as it stands.
    return {t.ttype == 'G' ? "Sit&&Go tournament" : DateText(t.start),
            FormatMinutesSeconds(t.seatingTime),
            Number(t.maxPl),
            Number(t.entrants),
            SpeedText(t),
            FormatMinutesSeconds(t.levelTime),
            FormatMinutesSeconds(t.breakTime),
            FormatMinutesSeconds(t.playingTime)};
}

// The second label keeps its text, as nullopt asks. Before any table is listed, the tournament's
// own player count stands in for the seated sum, so the label does not drop to 0.
Values Seating(const Poker::CTournamentInfoEx& t, const std::vector<Poker::CTableInfo>& tables) {
    return {DateText(t.start),
            std::nullopt,
            Number(t.maxPl),
            Number(tables.empty() ? t.players : SeatedPlayers(tables)),
            SpeedText(t),
            FormatMinutesSeconds(t.levelTime),
            FormatMinutesSeconds(t.breakTime),
            FormatMinutesSeconds(t.playingTime)};
}

Values Running(const Poker::CTournamentInfoEx& t,
               const std::vector<Poker::CPlayerInTournamentInfo>& players) {
    // Levels count from 0 but are shown from 1: level 1 reads "2", and the two stakes texts are
    // for levels 1 and 2, the current and the next.
    const auto level = static_cast<unsigned>(t.level);
    Values values{DateText(t.start),
                  Number(t.level + 1),
                  FormatMinutesSeconds(t.levelTime),
                  Number(t.entrants),
                  Number(t.players),
                  StakesText(level, t.moneyType),
                  StakesText(level + 1, t.moneyType),
                  "",
                  std::nullopt};
    // `any` tells the first stack from later ones; without it a smallest that starts at 0 would
    // stay there. With nobody left in, values[7] stays an empty text and values[8] leaves its
    // label alone.
    bool any = false;
    int largest = 0;
    int smallest = 0;
    for (const auto& player : players) {
        // Place -1 marks a player still in; finished players are left out of the stacks.
        if (player.place != -1)
            continue;
        largest = any ? std::max(largest, player.cash) : player.cash;
        smallest = any ? std::min(smallest, player.cash) : player.cash;
        any = true;
    }
    if (any) {
        values[7] = FormatMoney(largest, t.moneyType);
        values[8] = FormatMoney(smallest, t.moneyType);
    }
    return values;
}

Values Done(const Poker::CTournamentInfoEx& t,
            const std::vector<Poker::CPlayerInTournamentInfo>& players) {
    // Widened before the multiplication, so a large field does not overflow int. The entry fee is
    // not part of the pool.
    const std::int64_t pool = static_cast<std::int64_t>(t.buyIn) * t.entrants;
    Values values{DateText(t.start), DateText(t.lastEvent), Number(t.entrants),
                  FormatMoney(pool, t.moneyType)};
    const std::vector<int> prizes = FinishedPrizes(t, players, PrizeLabels);
    // No prizes at all keeps the label texts; with some, the rest are dashed: two prizes give
    // amount, amount, "-".
    for (std::size_t i = 0; i < PrizeLabels; ++i) {
        if (prizes.empty())
            values.push_back(std::nullopt);
        else
            values.push_back(i < prizes.size() ? FormatMoney(prizes[i], t.moneyType) : "-");
    }
    return values;
}

Values Cancelled(const Poker::CTournamentInfoEx& t) {
    // One set bit of 2, 4 or 16 is enough for "Admin".
    return {DateText(t.start), (t.options & AdminCancelMask) ? "Admin" : "System"};
}

} // namespace

int StateViewIndex(int state) {
    for (std::size_t i = 0; i < StateViewLayouts.size(); ++i)
        if (StateViewLayouts[i].state == state)
            return static_cast<int>(i);
    return -1;
}

Values StateViewValues(const Poker::CTournamentInfoEx& tournament,
                       const std::vector<Poker::CTableInfo>& tables,
                       const std::vector<Poker::CPlayerInTournamentInfo>& players) {
    switch (tournament.state) {
    case 'A':
        return Announced(tournament);
    case 'G':
        return Registering(tournament);
    case 'S':
        return Seating(tournament, tables);
    case 'R':
        return Running(tournament, players);
    case 'D':
        return Done(tournament, players);
    case 'C':
        return Cancelled(tournament);
    default:
        return {};
    }
}

std::vector<int> FinishedPrizes(const Poker::CTournamentInfo& tournament,
                                std::vector<Poker::CPlayerInTournamentInfo> players,
                                std::size_t count) {
    // Sorts the by-value copy, so the caller's order stays.
    std::stable_sort(players.begin(), players.end(),
                     CPlayerInTournamentLess(PlayerSortMode::Place));
    std::vector<int> prizes;
    // Places count from 0: ten entrants end at place 9, and a placeTo of 50 is cut to 9.
    const int lastPlace = tournament.entrants - 1;
    for (const auto& player : players) {
        if (prizes.size() >= count)
            break;
        if (player.place < 0)
            continue;
        int prize = 0;
        try {
            prize = tournament.PrizeForPlaces(player.place, std::min(player.placeTo, lastPlace));
        } catch (const std::logic_error&) {
            prize = 0; // a place the prize table does not hold wins nothing
        }
        // Places without a prize take no slot, so `count` limits the prizes returned, not the
        // places looked at.
        if (prize > 0)
            prizes.push_back(prize);
    }
    return prizes;
}

int SeatedPlayers(const std::vector<Poker::CTableInfo>& tables) {
    int sum = 0;
    for (const auto& table : tables)
        sum += table.players;
    return sum;
}

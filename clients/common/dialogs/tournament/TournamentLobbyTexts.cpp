/*
 * Builds the strings the tournament lobby displays: its title, information text, ranks, clock and
 * confirmation questions. The functions keep no state of their own; they read a tournament record
 * and turn its numeric codes into words through the shared converters. Amounts go through one
 * money helper, and the private marker is added in one place, so the title and the questions name
 * a tournament alike.
 */
#include "clients/common/dialogs/tournament/TournamentLobbyTexts.h"

#include "protocol/Money.h"
#include "protocol/TextConverter.h"

#include <boost/format.hpp>
#include <cctype>
#include <cstdio>

namespace {

std::string MoneyText(int cents, int moneyType) {
    return FormatMoney(cents, moneyType);
}

// Amounts are in cents, so a fee of a single cent already counts, while zero or a negative value
// means no fee.
bool HasEntryFee(const Poker::CTournamentInfo& tournament) {
    return tournament.entryFee >= 1;
}

// One of the question patterns with "(#%d)\ntournament (%s[ + %s] of %s
// money)": the plain one without an entry fee, the other with it.
std::string Question(const char* plain, const char* withFee,
                     const Poker::CTournamentInfo& tournament) {
    const std::string money = TheMoneyTypeConverter.GetByValue(tournament.moneyType).text;
    const std::string buyIn = MoneyText(tournament.buyIn, tournament.moneyType);
    // Boost.Format throws by default when the arguments do not match the placeholders. A plain
    // pattern therefore needs exactly four, in the order name, id, buy-in, money type; a fee
    // pattern needs five, with the fee after the buy-in.
    if (!HasEntryFee(tournament))
        return (boost::format(plain) % TournamentDisplayName(tournament) % tournament.id % buyIn %
                money)
            .str();
    return (boost::format(withFee) % TournamentDisplayName(tournament) % tournament.id % buyIn %
            MoneyText(tournament.entryFee, tournament.moneyType) % money)
        .str();
}

} // namespace

// Minutes are not split into hours and seconds are padded to two digits: 125 gives "2:05" and 3725
// gives "62:05".
std::string FormatMinutesSeconds(int seconds) {
    const int minutes = seconds / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%.2d", minutes, seconds - 60 * minutes);
    return text;
}

std::string TournamentDisplayName(const Poker::CTournamentInfo& tournament) {
    // Tests a single bit, so other options set in the same field do not matter.
    if (tournament.options & Poker::CTournamentInfo::PrivateOption)
        return tournament.name + " [private]";
    return tournament.name;
}

// Places count from zero and are shown from one. A shared range prints both ends: 3 and 5 give
// "4-6", while 0 and 0 give just "1".
std::string RankText(int place, int placeTo) {
    if (place == placeTo)
        return std::to_string(place + 1);
    return std::to_string(place + 1) + "-" + std::to_string(placeTo + 1);
}

std::string TournamentLobbyInfoText(const Poker::CTournamentInfo& tournament) {
    std::string text = "#" + std::to_string(tournament.id) + " " +
                       TheGameTypeConverter.GetByValue(tournament.gtype).text + " " +
                       ThePotTypeConverter.GetByValue(tournament.ptype).text + " " +
                       TheMoneyTypeConverter.GetByValue(tournament.moneyType).text + "\n" +
                       MoneyText(tournament.buyIn, tournament.moneyType) + " Buy In";
    if (HasEntryFee(tournament))
        text += " " + MoneyText(tournament.entryFee, tournament.moneyType) + " Entry Fee";
    return text;
}

std::string TournamentLobbyTitle(const Poker::CTournamentInfo& tournament, bool loggedIn,
                                 const std::string& login) {
    std::string title = TournamentDisplayName(tournament) + " (" +
                        TheTournamentTypeConverter.GetByValue(tournament.ttype).text +
                        ") - Tournament Lobby";
    // The login is used only here, so its value does not matter while nobody is logged in.
    if (loggedIn)
        title += " (Logged in as " + login + ")";
    return title;
}

std::string RegistrationQuestion(const Poker::CTournamentInfo& tournament, bool registered) {
    // The flag is the current state, so true asks about leaving the tournament and false about
    // joining it.
    if (registered)
        return Question("Are you sure you want to unregister from the \"%s\" (#%d)\n"
                        "tournament (%s of %s money)?",
                        "Are you sure you want to unregister from the \"%s\" (#%d)\n"
                        "tournament (%s + %s of %s money)?",
                        tournament);
    return Question("Are you sure you want to register in the \"%s\" (#%d)\n"
                    "tournament (%s of %s money)?",
                    "Are you sure you want to register in the \"%s\" (#%d)\n"
                    "tournament (%s + %s of %s money)?",
                    tournament);
}

std::string StartQuestion(const Poker::CTournamentInfo& tournament) {
    return Question("Are you sure you want to play the \"%s\" (#%d)\ntournament (%s of %s money)?",
                    "Are you sure you want to play the \"%s\" (#%d)\n"
                    "tournament (%s + %s of %s money)?",
                    tournament);
}

std::string InvitationQuestion(const Poker::CTournamentInfo& tournament) {
    // This wording has its own pattern with four placeholders, filled in the same order as the
    // plain questions.
    return (boost::format("You have been registered in the \"%s\" (#%d)\ntournament (%s of %s "
                          "money).\nDo you really want to play the tournament?") %
            TournamentDisplayName(tournament) % tournament.id %
            MoneyText(tournament.buyIn, tournament.moneyType) %
            TheMoneyTypeConverter.GetByValue(tournament.moneyType).text)
        .str();
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    // Besides being a quick exit, equal lengths let the loop index both strings by the size of the
    // first. Two empty names compare equal.
    if (a.size() != b.size())
        return false;
    // Letters are compared byte by byte under the current C locale. The cast is needed because
    // toupper is undefined for negative values, which a signed char above 127 would become.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

/*
 * Builds the card and money texts that record dumps share, with a list made card by card through
 * CardToText.
 */
#include "protocol/RecordText.h"

#include "protocol/Card.h"
#include "protocol/Money.h"

#include <array>

namespace {

// Indexed by rank from 0: card 51 has rank 12, "A"; card 32 has rank 8, "10".
constexpr std::array<const char*, Poker::CardRankCount> RankTexts = {
    "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
constexpr std::array<char, Poker::CardSuitCount> SuitLetters = {'c', 'd', 'h', 's'};

} // namespace

std::string CardToText(int card) {
    if (card == Poker::NoCard)
        return "##";
    const int rank = Poker::CardRank(card); // negative cards have no rank text
    std::string text =
        rank >= 0 && rank < static_cast<int>(RankTexts.size()) ? RankTexts[rank] : "";
    return text + SuitLetters[Poker::CardSuit(card)];
}

std::string CardsToText(const std::vector<int>& cards) {
    std::string text = "{";
    for (std::size_t i = 0; i < cards.size(); ++i)
        text += (i ? " " : "") + CardToText(cards[i]);
    return text + "}";
}

std::string PadMoney(int cents, int moneyType, std::size_t width) {
    std::string text = FormatMoney(cents, moneyType);
    // Without this test the unsigned difference would wrap for a text longer than the width.
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

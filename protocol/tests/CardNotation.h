/*
 * Turns written cards into the protocol's card numbers and back, so tests can state hands as short
 * text. Card reads one card and refuses anything malformed, Cards applies it to each word of a
 * line, and CardText and HandText go the other way.
 */
#pragma once

// Cards written the way players write them: "As", "Td", "2c"; "##" for no card.

#include "protocol/Card.h"
#include "protocol/HandRank.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline int Card(std::string_view text) {
    static constexpr std::string_view Ranks = "23456789TJQKA";
    static constexpr std::string_view Suits = "cdhs";
    if (text == "##")
        return Poker::NoCard;
    if (text.size() != 2 || Ranks.find(text[0]) == std::string_view::npos ||
        Suits.find(text[1]) == std::string_view::npos)
        throw std::invalid_argument("bad card text: " + std::string(text));
    // A position in each list is the number itself: "As" gives rank 12 and suit 3.
    return Poker::MakeCard(static_cast<int>(Ranks.find(text[0])),
                           static_cast<int>(Suits.find(text[1])));
}

inline std::vector<int> Cards(std::string_view text) {
    std::vector<int> cards;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;)
        cards.push_back(Card(word));
    return cards;
}

inline std::string CardText(int card) {
    // Numbers outside the deck print in angle brackets, as in "<-5>", because they would index
    // past the letters below.
    if (card < 0 || card >= Poker::DeckSize)
        return card == Poker::NoCard ? "##" : "<" + std::to_string(card) + ">";
    return {"23456789TJQKA"[Poker::CardRank(card)], "cdhs"[Poker::CardSuit(card)]};
}

inline std::string HandText(const CHandRank& hand) {
    std::string text = std::to_string(hand.category) + ":";
    for (int card : hand.cards)
        text += " " + CardText(card);
    return text;
}

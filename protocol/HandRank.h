#pragma once

#include <array>
#include <cstdint>

// A hand of at most five cards and its category. The cards are listed highest card value
// first; NoCard fills the places of a hand with fewer than five cards. A new rank is the
// empty high-card hand.
struct CHandRank {
    // High categories; a larger one is the better hand.
    enum : std::int32_t {
        HighCard = 0,
        OnePair = 1,
        TwoPair = 2,
        ThreeOfAKind = 3,
        Straight = 4,
        Flush = 5,
        FullHouse = 6,
        FourOfAKind = 7,
        StraightFlush = 8,
        RoyalFlush = 9,
    };
    // Eight-or-better low categories, aces low; a smaller one is the better low.
    enum : std::int32_t { FiveLow = -4, SixLow = -3, SevenLow = -2, EightLow = -1, NoLow = 0 };

    std::int32_t category = HighCard;
    std::array<std::int32_t, 5> cards{-1, -1, -1, -1, -1};

    // Positive when this is the better high hand (or the worse low hand), 0 when the two
    // are equal, negative otherwise. Hands of the same category compare by the ranks that
    // category is decided by; suits never count.
    int Compare(const CHandRank& other) const;
    // False for NoCard; otherwise whether the card is one of the five.
    bool ContainsCard(int card) const;
};

#include "protocol/HandRank.h"

#include "protocol/Card.h"

#include <algorithm>
#include <climits>

namespace {

using Cards = std::array<std::int32_t, 5>;

using Poker::CardRank;

bool Present(int card) {
    return card != Poker::NoCard;
}

// a - b, kept inside int for records filled with values no evaluation produces.
int Difference(long long a, long long b) {
    return static_cast<int>(std::clamp<long long>(a - b, INT_MIN, INT_MAX));
}

// The place (0..3) that starts the first pair of neighbouring cards of one rank, or -1.
int FirstPairPlace(const Cards& c, int from) {
    for (int i = from; i < 4; ++i)
        if (Present(c[i]) && CardRank(c[i]) == CardRank(c[i + 1]))
            return i;
    return -1;
}

int FirstPairRank(const Cards& c) {
    int i = FirstPairPlace(c, 0);
    return i < 0 ? -1 : CardRank(c[i]);
}

int SecondPairRank(const Cards& c) {
    int i = FirstPairPlace(c, 0);
    int j = i < 0 ? -1 : FirstPairPlace(c, i + 2);
    return j < 0 ? -1 : CardRank(c[j]);
}

// A wheel (ace first, deuce fifth) runs only to its second card.
int StraightTopRank(const Cards& c) {
    bool wheel = CardRank(c[0]) == Poker::AceRank && c[4] >= 0 && c[4] <= 3;
    return CardRank(wheel ? c[1] : c[0]);
}

int FullHousePairRank(const Cards& c) {
    return CardRank(CardRank(c[0]) == CardRank(c[2]) ? c[3] : c[0]);
}

int CompareKickers(const Cards& a, const Cards& b) {
    for (int i = 0; i < 5; ++i)
        if (CardRank(a[i]) != CardRank(b[i]))
            return Difference(CardRank(a[i]), CardRank(b[i]));
    return 0;
}

// Rank + 1 of each card, an ace counting 0 and moving to the end; an absent card is 0.
std::array<long long, 5> LowValues(const Cards& c) {
    std::array<long long, 5> values{};
    int from = CardRank(c[0]) == Poker::AceRank ? 1 : 0;
    for (int i = from; i < 5; ++i)
        values[i - from] = Present(c[i]) ? CardRank(c[i]) + 1LL : 0;
    return values;
}

int CompareLowValues(const Cards& a, const Cards& b) {
    auto va = LowValues(a), vb = LowValues(b);
    for (int i = 0; i < 5; ++i)
        if (va[i] != vb[i])
            return Difference(va[i], vb[i]);
    return 0;
}

// The first non-zero of a leading rank difference and the rest of the comparison.
int ThenBy(int first, int rest) {
    return first != 0 ? first : rest;
}

} // namespace

int CHandRank::Compare(const CHandRank& other) const {
    if (category != other.category)
        return Difference(category, other.category);
    const Cards& a = cards;
    const Cards& b = other.cards;
    auto rankAt = [&](int place) { return Difference(CardRank(a[place]), CardRank(b[place])); };
    switch (category) {
    case HighCard:
    case Flush:
    case RoyalFlush:
        return CompareKickers(a, b);
    case Straight:
    case StraightFlush:
        return Difference(StraightTopRank(a), StraightTopRank(b));
    case FourOfAKind:
        return ThenBy(rankAt(1), CompareKickers(a, b));
    case FullHouse:
        return ThenBy(rankAt(2), Difference(FullHousePairRank(a), FullHousePairRank(b)));
    case ThreeOfAKind:
        return ThenBy(rankAt(2), CompareKickers(a, b));
    case TwoPair:
        return ThenBy(
            Difference(FirstPairRank(a), FirstPairRank(b)),
            ThenBy(Difference(SecondPairRank(a), SecondPairRank(b)), CompareKickers(a, b)));
    case OnePair:
        return ThenBy(Difference(FirstPairRank(a), FirstPairRank(b)), CompareKickers(a, b));
    case FiveLow:
    case SixLow:
    case SevenLow:
    case EightLow:
        return CompareLowValues(a, b);
    default:
        return 0;
    }
}

bool CHandRank::ContainsCard(int card) const {
    return card != Poker::NoCard && std::find(cards.begin(), cards.end(), card) != cards.end();
}

/*
 * Tags each card with its source, sorts them from highest to lowest and draws in that order, so a
 * hand reaches the classifiers descending, with its empty places (-1) at the end. The pair and
 * straight helpers depend on that order. The recursion fills one shared working hand and leaves
 * the winner in a member, and a search resets both, so high and low can be asked for in turn on
 * one object.
 */
#pragma once

// The reference the evaluator's fast search is checked against: the plain depth-first
// walk over every selection, each hand classified step by step and kept by
// CHandRank::Compare, the first of equal hands staying best. Slow and obvious on purpose.

#include "protocol/HandRank.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

class LiteralHandSearch {
public:
    // The limits cap how many cards a hand may take from each source. Both lists together must fit
    // the 12 entries, as nothing here checks the count.
    LiteralHandSearch(const std::vector<int>& own, const std::vector<int>& board, unsigned maxOwn,
                      unsigned maxBoard)
        : m_maxOwn(maxOwn), m_maxBoard(maxBoard) {
        for (int card : own)
            m_entries[m_count++] = {card, 1};
        for (int card : board)
            m_entries[m_count++] = {card, 2};
        m_ownCount = static_cast<unsigned>(own.size());
        m_boardCount = static_cast<unsigned>(board.size());
    }

    CHandRank BestHigh() { return Run(true); }
    CHandRank BestLow() { return Run(false); }

private:
    using Hand = std::array<int, 5>;
    struct Entry {
        int card = -1;
        int tag = 0;
    };

    // Cards are numbered 4 * rank + suit, so 51 is rank 12, suit 3.
    static int Rank(int card) { return card >> 2; }
    static int Suit(int card) { return card & 3; }
    static bool Present(int card) { return card != -1; }

    static int FirstPairAt(const Hand& h) {
        // Descending order puts equal ranks side by side. The presence test keeps two empty
        // places, which share a rank of their own, from counting as a pair.
        for (int i = 0; i < 4; ++i)
            if (Present(h[i]) && Rank(h[i]) == Rank(h[i + 1]))
                return i;
        return -1;
    }
    static int FirstPairRank(const Hand& h) {
        int i = FirstPairAt(h);
        return i < 0 ? -1 : Rank(h[i]);
    }
    static int SecondPairRank(const Hand& h) {
        int i = FirstPairAt(h);
        if (i < 0)
            return -1;
        // Starting two places on skips the first pair. Ranks 9 9 9 4 4 give 4, while 9 4 4 4 2
        // gives -1; four of a kind yields its own rank again, so callers test for it first.
        for (int j = i + 2; j < 4; ++j)
            if (Present(h[j]) && Rank(h[j]) == Rank(h[j + 1]))
                return Rank(h[j]);
        return -1;
    }
    // In a sorted hand three or four equal ranks must cover the middle place, so counting its rank
    // finds them. Callers check that the place is filled, or empty places would be counted.
    static int MiddleCount(const Hand& h) {
        int n = 0;
        for (int card : h)
            n += Rank(card) == Rank(h[2]);
        return n;
    }
    static bool AllPresent(const Hand& h) {
        for (int card : h)
            if (!Present(card))
                return false;
        return true;
    }
    static bool IsStraight(const Hand& h) {
        if (!AllPresent(h))
            return false;
        bool run = true;
        for (int i = 1; i < 5; ++i)
            run = run && Rank(h[i]) == Rank(h[0]) - i;
        // Ace to five: the ace sorts first as rank 12, so the run test misses it.
        bool wheel = Rank(h[0]) == 12 && Rank(h[1]) == 3 && Rank(h[2]) == 2 && Rank(h[3]) == 1 &&
                     Rank(h[4]) == 0;
        return run || wheel;
    }
    static bool IsFlush(const Hand& h) {
        if (!AllPresent(h))
            return false;
        for (int card : h)
            if (Suit(card) != Suit(h[0]))
                return false;
        return true;
    }

    static int HighCategory(const Hand& h) {
        bool straight = IsStraight(h), flush = IsFlush(h);
        // The second card must be rank 11, or the ace-to-five straight flush would land here too.
        if (straight && flush && Rank(h[0]) == 12 && Rank(h[1]) == 11)
            return 9;
        if (straight && flush)
            return 8;
        if (Present(h[2]) && MiddleCount(h) == 4)
            return 7;
        if (Present(h[2]) && MiddleCount(h) == 3 && SecondPairRank(h) != -1)
            return 6;
        if (flush)
            return 5;
        if (straight)
            return 4;
        if (Present(h[2]) && MiddleCount(h) == 3)
            return 3;
        if (SecondPairRank(h) != -1)
            return 2;
        if (FirstPairRank(h) != -1)
            return 1;
        return 0;
    }

    // Lower is better: 12 3 2 1 0 gives -4, a top rank of 6 gives -1, and a pair or a higher top
    // gives 0.
    static int LowCategory(const Hand& h) {
        if (FirstPairRank(h) != -1)
            return 0;
        // The ace counts low, so the next card is the top one.
        int top = Rank(h[0]) == 12 ? Rank(h[1]) : Rank(h[0]);
        switch (top) {
        case 3:
            return -4;
        case 4:
            return -3;
        case 5:
            return -2;
        case 6:
            return -1;
        default:
            return 0;
        }
    }

    CHandRank Run(bool high) {
        // max_element yields the first of the largest.
        auto byCard = [](const Entry& a, const Entry& b) { return a.card < b.card; };
        for (auto place = m_entries.begin(); place != m_entries.begin() + m_count; ++place)
            std::iter_swap(place, std::max_element(place, m_entries.begin() + m_count, byCard));
        m_high = high;
        m_best = CHandRank{};
        m_current = CHandRank{};
        // The first hand is kept however it compares with the empty m_best.
        m_first = true;
        Visit(0, 0, 0, 0);
        return m_best;
    }

    void Visit(unsigned u, unsigned b, unsigned s, unsigned d) {
        // Goes deeper while a source has both quota and cards left; otherwise the hand is final,
        // perhaps with fewer than five cards. Four own and five board cards with limits 2 and 3
        // give 6 * 10 = 60 hands.
        if (d < 5 && ((u < m_maxOwn && u < m_ownCount) || (b < m_maxBoard && b < m_boardCount))) {
            for (unsigned i = s; i < m_count; ++i) {
                bool own = m_entries[i].tag == 1;
                if ((own && u == m_maxOwn) || (!own && b == m_maxBoard))
                    continue;
                m_current.cards[d] = m_entries[i].card;
                Visit(own ? u + 1 : u, own ? b : b + 1, i + 1, d + 1);
                // Empties the place again, so a shorter hand shows no leftover card.
                m_current.cards[d] = -1;
            }
            return;
        }
        m_current.category = m_high ? HighCategory(m_current.cards) : LowCategory(m_current.cards);
        int order = m_current.Compare(m_best);
        // Strict comparison in both directions leaves an equal later hand out.
        if (m_first || (m_high ? order > 0 : order < 0))
            m_best = m_current;
        m_first = false;
    }

    unsigned m_count = 0, m_maxOwn, m_maxBoard, m_ownCount = 0, m_boardCount = 0;
    std::array<Entry, 12> m_entries{};
    bool m_high = true, m_first = true;
    CHandRank m_best, m_current;
};

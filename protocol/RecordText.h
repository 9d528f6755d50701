#pragma once

#include <string>
#include <vector>

// Texts that the record dumps share.

// "##" for a hidden card (NoCard), else rank and suit: 51 is "As", 32 "10c".
std::string CardToText(int card);
// "{", the card texts separated by blanks, "}".
std::string CardsToText(const std::vector<int>& cards);
// The money text of `cents` in `moneyType` (-1 none), padded on the left
// with blanks to `width`; a longer text comes back whole.
std::string PadMoney(int cents, int moneyType, std::size_t width);
// A 32-bit field shown as an unsigned number.
inline std::string UnsignedText(int value) {
    return std::to_string(static_cast<unsigned>(value));
}

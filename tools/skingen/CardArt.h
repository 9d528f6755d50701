#pragma once

#include <QImage>
#include <QSize>
#include <string>

// Playing cards: faces with a rank and suit index in each corner, red
// hearts and diamonds, black clubs and spades, and a patterned back.
namespace SkinGen::CardArt {

// Ranks 0..12 are 2..ace; suits 0..3 clubs, diamonds, hearts, spades.
QImage Face(QSize size, int rank, int suit);
QImage Back(QSize size);
// The second set: 4 rows by suit, 14 columns (the ranks, then the back).
QImage SecondSet(QSize card);
std::string RankText(int rank);
// The skin's card type: its suit letter and the rank number 2..14.
std::string TypeName(int rank, int suit);

} // namespace SkinGen::CardArt

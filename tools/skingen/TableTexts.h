#pragma once

#include "tools/skingen/SkinFont.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

namespace SkinGen {

// A text box that a window draws over the skin's pictures.
struct TextEntry {
    std::string name;
    QRect box;
    std::string text;
    SkinFont font;
    QColor color;
    int align = 1; // 0 centre, 1 left, 2 right
    std::string sample;
};

// The name plate's texts, their boxes relative to the plate, and where
// the time bar lies on it.
struct PlateTextSet {
    TextEntry nick, money, ownMoney, action;
    QPoint timeBar;
};

struct StatusCaption {
    std::string element, text;
    QColor color;
};

// A picture the tournament lobby merges into its background.
struct CaptionPicture {
    std::string element, file, text;
    QPoint at;
    QSize size;
};

const std::vector<TextEntry>& TableTexts(); // stakes, pot and bet texts
const PlateTextSet& PlateTexts();
const std::vector<StatusCaption>& StatusCaptions();
const std::vector<CaptionPicture>& TournamentCaptions();
QPoint CongratulationPoint();
QSize CongratulationSize();
QPoint LogoPoint();

} // namespace SkinGen

/*
 * Supplies the fixed texts, captions and positions for the table, the name plate and the
 * tournament lobby. The tables are static, built on first use and handed out by reference. The pot
 * row, banner and logo take their place from CTableGeometry and follow it when the table moves;
 * the other boxes are plain numbers.
 */
#include "tools/skingen/TableTexts.h"

#include "tools/skingen/Palette.h"
#include "tools/skingen/TableGeometry.h"

namespace SkinGen {

using namespace Palette;
using Geometry = CTableGeometry;

const std::vector<TextEntry>& TableTexts() {
    // With the centre at 500 and the board top at 224, x is 500 and y is 204. The pot amount then
    // spans 412 to 502 and the bet label starts at 508. The side pot amount shares the pot
    // amount's box.
    const int y = Geometry::PotTextRow().y(), x = Geometry::Centre.x();
    static const std::vector<TextEntry> texts{
        {"stakes", {8, 6, 166, 16}, "", {7.5, true}, Gold, 1, "$1,000/$2,000"},
        {"potlabel", {x - 132, y, 40, 16}, "Pot:", {7.5, false}, Text, 2, ""},
        {"potvalue", {x - 88, y, 90, 16}, "", {7.5, true}, Text, 1, "$1,234,567.89"},
        {"betlabel", {x + 8, y, 38, 16}, "Bet:", {7.5, false}, Text, 2, ""},
        {"betvalue", {x + 50, y, 84, 16}, "", {7.5, true}, Text, 1, "$123,456.78"},
        {"sidepotvalue", {x - 88, y, 90, 16}, "", {7.5, true}, Text, 1, "$1,234,567.89"},
    };
    return texts;
}

const PlateTextSet& PlateTexts() {
    // Text boxes are 124 wide, leaving 6 pixels either side of the 136 wide plate.
    static const PlateTextSet set{
        {"nicktext", {6, 1, 124, 17}, "", {8.25, true}, Text, 0, "Maximilian_1984"},
        {"moneytext", {6, 18, 124, 18}, "", {9, true}, PlateText, 0, "$1,234,567.89"},
        {"ownmoneytext", {6, 4, 124, 28}, "", {10.5, true}, PlateText, 0, "$1,234,567.89"},
        {"actiontext", {6, 36, 124, 14}, "", {7.5, false}, Gold, 0, "*Disconnected*"},
        {6, 50},
    };
    return set;
}

const std::vector<StatusCaption>& StatusCaptions() {
    static const std::vector<StatusCaption> captions{
        {"allintext", "All In", Alert},
        {"nocashtext", "No Cash", Alert},
        {"autoplaytext", "Auto Play", QColor(156, 0, 0)},
    };
    return captions;
}

const std::vector<CaptionPicture>& TournamentCaptions() {
    static const std::vector<CaptionPicture> captions{
        {"captiontables", "caption_tables.png", "Tables", {22, 100}, {366, 24}},
        {"captiondetails", "caption_details.png", "Players at the table", {412, 100}, {366, 24}},
    };
    return captions;
}

QSize CongratulationSize() {
    return {300, 64};
}

// Centred over the board: 500 - 150 = 350 across, 224 + 3 = 227 down, so the 64 high banner stays
// within the 70 high cards.
QPoint CongratulationPoint() {
    return {Geometry::Centre.x() - CongratulationSize().width() / 2, Geometry::BoardTop.y() + 3};
}

QPoint LogoPoint() {
    return {Geometry::Centre.x() - 110, Geometry::Centre.y() + 128};
}

} // namespace SkinGen

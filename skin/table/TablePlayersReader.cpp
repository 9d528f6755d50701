// The players block of the table screen: the player pictures, the time bars
// placed from each seat's info image point, the seats' texts and captions.
#include "platform/ui/Painting.h"
#include "skin/Alignment.h"
#include "skin/SkinResources.h"
#include "skin/dom/VariantConversions.h"
#include "skin/table/TableGraphics.h"
#include "skin/table/TableSkinReading.h"

#include <array>

using TableSkin::Node;

namespace {

using ImageOf = CGraphicImage& (CTableGraphics::*)();
using SeatPointOf = const CGraphicPoint& (CGraphicSeat::*)() const;
using SetSeatPoint = void (CGraphicSeat::*)(const CGraphicPoint&);

// The ten player pictures in reading order; the time bars also place a seat
// point at their offset from the seat's info image point (or own one).
struct CPlayerImage {
    const char* element;
    ImageOf image;
    // Null in the rows that only load a picture. ReadPlayerImages tests place alone before it
    // calls through both pointers, so a row that sets place must set from as well.
    SeatPointOf from;
    SetSeatPoint place;
};
constexpr std::array<CPlayerImage, 10> PlayerImages{{
    {"active", &CTableGraphics::ActiveImage, nullptr, nullptr},
    {"folded", &CTableGraphics::FoldedImage, nullptr, nullptr},
    {"own_active", &CTableGraphics::OwnActiveImage, nullptr, nullptr},
    {"own_folded", &CTableGraphics::OwnFoldedImage, nullptr, nullptr},
    {"turn_mark", &CTableGraphics::TurnMarkImage, nullptr, nullptr},
    {"loadbar_bg", &CTableGraphics::LoadBarBgImage, &CGraphicSeat::GetInfoImagePoint,
     &CGraphicSeat::SetLoadBarBgPoint},
    {"loadbar", &CTableGraphics::LoadBarImage, &CGraphicSeat::GetInfoImagePoint,
     &CGraphicSeat::SetLoadBarPoint},
    {"own_loadbar_bg", &CTableGraphics::OwnLoadBarBgImage, &CGraphicSeat::GetOwnInfoImagePoint,
     &CGraphicSeat::SetOwnLoadBarBgPoint},
    {"own_loadbar", &CTableGraphics::OwnLoadBarImage, &CGraphicSeat::GetOwnInfoImagePoint,
     &CGraphicSeat::SetOwnLoadBarPoint},
    {"loadbar_disconnected", &CTableGraphics::DisconnectedLoadBarImage, nullptr, nullptr},
}};

// One of the seats' text blocks: colour, font and box, all required.
struct CTextBlock {
    // Held as a colour reference: PlaceText converts it with Platform::FromColorRef, while the
    // money colours go to the table graphics unconverted.
    CSkinResources::ColorRef color = 0;
    std::string face;
    double size = 0;
    std::string weight;
    std::string style;
    // X and Y are an offset from a seat's point, so the box means nothing on the table until At
    // has added that point.
    CGraphicRect box;

    // The box moved by a seat's point.
    CGraphicRect At(const CGraphicPoint& origin) const {
        // Only the corner moves, the size stays: a box of {5, 20, 80, 14} at the origin (100, 50)
        // becomes {105, 70, 80, 14}.
        return {origin.GetX() + box.GetX(), origin.GetY() + box.GetY(), box.GetWidth(),
                box.GetHeight()};
    }
    void CreateFont(CGraphicFont& font) const { font.Create(face, size, weight, style); }
};

// The money boxes of the other seats and of the client's own seat: a colour
// and font of the table graphics, a box by the seat's (own) info image point.
struct CMoneyBox {
    const char* element;
    void (CTableGraphics::*setColor)(std::uint32_t);
    CGraphicFont& (CTableGraphics::*font)();
    SeatPointOf from;
    // Stores the finished box in the seat itself, not in the seat's money text, since a seat keeps
    // one box for each of the two cases.
    void (CGraphicSeat::*place)(const CGraphicRect&);
};
constexpr std::array<CMoneyBox, 2> MoneyBoxes{{
    {"moneytext", &CTableGraphics::SetMoneyColor, &CTableGraphics::MoneyFont,
     &CGraphicSeat::GetInfoImagePoint, &CGraphicSeat::SetMoneyTextRect},
    {"ownmoneytext", &CTableGraphics::SetOwnMoneyColor, &CTableGraphics::OwnMoneyFont,
     &CGraphicSeat::GetOwnInfoImagePoint, &CGraphicSeat::SetOwnMoneyTextRect},
}};

CTextBlock ReadTextBlock(const CSkinResources& skin, Node players, const char* element) {
    const Node node = skin.FindChild(players, element);
    CTextBlock block;
    block.color = CSkinResources::ParseColor(CSkinResources::GetAttribute(node, "textcolor"));
    block.face = CSkinResources::GetAttribute(node, "fontname");
    // The size is kept as a double, unlike the box fields below, which are read as whole numbers.
    block.size = VariantToDouble(CSkinResources::GetAttribute(node, "fontsize"));
    block.weight = CSkinResources::GetAttribute(node, "fontweight");
    block.style = CSkinResources::GetAttribute(node, "fontstyle");
    block.box = {
        CSkinResources::GetIntAttribute(node, "X"), CSkinResources::GetIntAttribute(node, "Y"),
        CSkinResources::GetIntAttribute(node, "W"), CSkinResources::GetIntAttribute(node, "H")};
    return block;
}

void PlaceText(CGraphicText& text, const CGraphicRect& box, const CGraphicFont& font,
               CSkinResources::ColorRef color) {
    text.SetX(box.GetX());
    text.SetY(box.GetY());
    text.SetWidth(box.GetWidth());
    text.SetHeight(box.GetHeight());
    // Centres the text vertically within the height set above, so H in the skin decides where the
    // line sits as much as Y does.
    text.SetVAlign(VAlignCenter);
    text.SetFont(font, Platform::FromColorRef(color));
}

void ReadPlayerImages(const CSkinResources& skin, Node players, CTableGraphics& graphics,
                      const std::string& folder) {
    // Six of the ten rows end after loading their picture; the two bars and their two backgrounds
    // go on to place a point in each seat.
    for (const CPlayerImage& entry : PlayerImages) {
        const Node node = skin.FindChild(players, entry.element);
        TableSkin::LoadImageOf(node, folder, (graphics.*entry.image)());
        if (!entry.place)
            continue;
        // Read once per element and shared by all seats. With the offset (4, 40), a seat whose
        // info image point is (200, 300) gets its bar at (204, 340).
        const CGraphicPoint offset = CSkinResources::ReadPoint(node);
        for (int index = 0; index < graphics.GetSeatCount(); ++index) {
            CGraphicSeat& seat = graphics.GetSeat(index);
            // The seats block must have been read by now, because this point comes from it.
            // ReadTableGraphics therefore calls ReadTableSeats before ReadTablePlayers; the other
            // way round, the bars would be placed from points not yet read.
            const CGraphicPoint& from = (seat.*entry.from)();
            (seat.*entry.place)({from.GetX() + offset.GetX(), from.GetY() + offset.GetY()});
        }
    }
}

void ReadSeatTexts(const CSkinResources& skin, Node players, CTableGraphics& graphics) {
    const CTextBlock nick = ReadTextBlock(skin, players, "nicktext");
    // The font has to exist before the loop, because each seat's text takes a copy of it. Creating
    // it again later would not change the texts already placed.
    nick.CreateFont(graphics.NickFont());
    for (int index = 0; index < graphics.GetSeatCount(); ++index) {
        PlaceText(graphics.NickText(index), nick.At(graphics.GetSeat(index).GetInfoImagePoint()),
                  graphics.NickFont(), nick.color);
        // Only the alignment can be settled here. Box, font and colour depend on whether the seat
        // is the client's own, so the loop over MoneyBoxes stores both variants, and the
        // SetSeatMoney methods of the table graphics can apply one to a seat.
        graphics.MoneyText(index).SetVAlign(VAlignCenter);
    }
    // The first pass measures from the info image point and the second from the own info image
    // point, so every seat ends up with both boxes, whichever of them is the client's.
    for (const CMoneyBox& entry : MoneyBoxes) {
        const CTextBlock money = ReadTextBlock(skin, players, entry.element);
        (graphics.*entry.setColor)(money.color);
        money.CreateFont((graphics.*entry.font)());
        for (int index = 0; index < graphics.GetSeatCount(); ++index) {
            CGraphicSeat& seat = graphics.GetSeat(index);
            (seat.*entry.place)(money.At((seat.*entry.from)()));
        }
    }
    // Placed from the same info image point as the nick, also for the client's own seat; there is
    // no separate own variant as there is for money.
    const CTextBlock action = ReadTextBlock(skin, players, "actiontext");
    action.CreateFont(graphics.ActionFont());
    for (int index = 0; index < graphics.GetSeatCount(); ++index)
        PlaceText(graphics.ActionText(index),
                  action.At(graphics.GetSeat(index).GetInfoImagePoint()), graphics.ActionFont(),
                  action.color);
}

// A caption the skin may change; a broken element changes nothing more.
// With colourRequired the element counts only when it gives a colour.
void ReadCaption(const CSkinResources& skin, Node players, const char* element, bool colourRequired,
                 CTableCaption& caption) {
    // The lookup is inside the try as well, so a skin without the element keeps the caption's
    // default colour and text.
    try {
        // The colour is dealt with before the text, and that order matters when it is required: an
        // "autoplaytext" with a text but no textcolor throws at the colour, so the caption stays
        // "Auto Play". With colourRequired false, a text alone is enough to change the caption.
        const Node node = skin.FindChild(players, element);
        if (colourRequired || CSkinResources::HasAttribute(node, "textcolor"))
            caption.color =
                CSkinResources::ParseColor(CSkinResources::GetAttribute(node, "textcolor"));
        if (CSkinResources::HasAttribute(node, "text"))
            caption.text = CSkinResources::GetAttribute(node, "text");
    } catch (...) {
    }
}

} // namespace

void CSkinResources::ReadTablePlayers(Node screen, CTableGraphics& graphics,
                                      const std::string& folder) const {
    // The pictures, texts and captions are all looked up below this one node.
    const Node players = FindChild(screen, "players");
    ReadPlayerImages(*this, players, graphics,
                     TableSkin::WithOptionalSubFolder(*this, players, folder));
    // A failure in the pictures or in these texts leaves this method and ends the reading of the
    // table screen. The captions below cannot do that, since ReadCaption swallows whatever is
    // thrown.
    ReadSeatTexts(*this, players, graphics);
    // The caption for sitting out is not read from the skin and keeps the default given in
    // CTableGraphics.
    ReadCaption(*this, players, "allintext", false, graphics.AllInCaption());
    ReadCaption(*this, players, "nocashtext", false, graphics.NoCashCaption());
    ReadCaption(*this, players, "autoplaytext", true, graphics.AutoPlayCaption());
}

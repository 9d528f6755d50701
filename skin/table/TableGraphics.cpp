/*
 * Holds the pictures and texts that a poker table window draws: card faces, chip skin, stakes, pot
 * and bet amounts, and a set of texts for each seat. The constructor fixes the number of seats,
 * LoadResTableGraphics fills in the second card set and chip skin from resources, and the setters
 * then change texts as the game goes on. Amounts pass through FormatMoney with their money type
 * before they are shown.
 */
#include "skin/table/TableGraphics.h"

#include "platform/ui/Painting.h"
#include "protocol/Money.h"
#include "skin/res/ResProvider.h"

#include <stdexcept>

namespace {

// Rejects a negative count before the cast, which would turn -1 into a huge list size.
std::size_t SeatListSize(int seatCount) {
    if (seatCount < 0)
        throw std::out_of_range("CTableGraphics: negative seat count");
    return static_cast<std::size_t>(seatCount);
}

} // namespace

CTableGraphics::CTableGraphics(CGameData* owner, int seatCount)
    : m_betTexts(SeatListSize(seatCount)), m_nickTexts(SeatListSize(seatCount)),
      m_moneyTexts(SeatListSize(seatCount)), m_actionTexts(SeatListSize(seatCount)),
      m_seats(SeatListSize(seatCount)), m_owner(owner) {}

// Writes straight into the given graphics, so an exception part way leaves the parts loaded before
// it in place.
void CTableGraphics::LoadResTableGraphics(Res::CResProvider& provider, const std::string& path,
                                          CTableGraphics& graphics) {
    Res::CResNode& node = *provider.GetNode(path);
    Res::CResNode& cards = *node.GetChild("cards");
    graphics.m_secondSet.Load(provider.ResolvePath(cards.Files().Find("second_set").src),
                              SecondSetRows, SecondSetColumns);
    Res::CResNode& chips = *node.GetChild("chips");
    CChipSkin& skin = graphics.m_chipSkin;
    // The strip is a single row of ChipFrames pictures.
    skin.chips.Load(provider.ResolvePath(chips.Files().Find("chips").src), 1, ChipFrames);
    skin.shadow.LoadPng(provider.ResolvePath(chips.Files().Find("chip_shadow").src));
    Controls::SetStyleFont(chips.Styles().First(), skin.font);
    const Res::CResParams& params = chips.Params().First();
    skin.chipVSpacing = params.GetInt("chip_v_spacing");
    skin.chipHSpacing = params.GetInt("chip_h_spacing");
    skin.colVSpacing = params.GetInt("col_v_spacing");
    skin.shadowVSpacing = params.GetInt("shadow_v_spacing");
    skin.sumVSpacing = params.GetInt("sum_v_spacing");
}

void CTableGraphics::SetStakes(std::int64_t low, std::int64_t high, int moneyType) {
    m_stakes.SetText(FormatMoney(low, moneyType) + "/" + FormatMoney(high, moneyType));
}

void CTableGraphics::SetPotValue(std::int64_t amount, int moneyType) {
    m_potValue.SetText(FormatMoney(amount, moneyType));
}

void CTableGraphics::SetBetValue(std::int64_t amount, int moneyType) {
    m_betValue.SetText(FormatMoney(amount, moneyType));
}

const CGraphicPoint& CTableGraphics::GetPotPosition(int index) const {
    return m_potPositions.at(Index(index));
}

void CTableGraphics::SetCardSpaces(int table, int down, int up) {
    m_tableCardSpace = table;
    m_downCardSpace = down;
    m_upCardSpace = up;
}

CGraphicImage& CTableGraphics::CardImage(int suit, int rank) {
    return m_cards.at(Index(suit)).at(Index(rank));
}

const CGraphicImage& CTableGraphics::GetCardFace(int card) const {
    // The lookup below uses unchecked indexing, so the range has to be tested here.
    if (card < 0 || card >= CardCount)
        throw std::out_of_range("CTableGraphics: card code " + std::to_string(card));
    // A card code is rank * SuitCount + suit: code SuitCount + 1 is suit 1 of rank 1.
    return m_cards[static_cast<std::size_t>(card % SuitCount)]
                  [static_cast<std::size_t>(card / SuitCount)];
}

void CTableGraphics::FreeChipSkin() {
    // Assigning a new skin releases the old pictures and also sets all spacings back to 0.
    m_chipSkin = CChipSkin();
}

void CTableGraphics::SetSeatNickText(int seat, const std::string& text) {
    NickText(seat).SetText(text);
}

void CTableGraphics::SetSeatStatusText(int seat, const std::string& text) {
    // A status is written into the seat's action text, so it replaces whatever stood there.
    ActionText(seat).SetText(text);
}

void CTableGraphics::SetSeatMoneyText(int seat, const std::string& text) {
    MoneyText(seat).SetText(text);
}

void CTableGraphics::SetSeatMoneyColor(int seat, std::uint32_t color) {
    // A COLORREF keeps red in its lowest byte, 0x00BBGGRR, and has to be converted first.
    MoneyText(seat).SetTextColor(Platform::FromColorRef(color));
}

void CTableGraphics::SetSeatMoneyRect(int seat, const CGraphicRect& rect) {
    CGraphicText& text = MoneyText(seat);
    text.SetX(rect.GetX());
    text.SetY(rect.GetY());
    text.SetWidth(rect.GetWidth());
    text.SetHeight(rect.GetHeight());
}

void CTableGraphics::SetSeatMoneyFont(int seat, const CGraphicFont& font) {
    CGraphicText& text = MoneyText(seat);
    // SetFont takes a colour as well, so the current one is passed back in to keep what
    // SetSeatMoneyColor has set.
    text.SetFont(font, text.GetTextColor());
}

void CTableGraphics::SetSeatBetText(int seat, const std::string& text) {
    BetText(seat).SetText(text);
}

#pragma once

#include "skin/GraphicFont.h"
#include "skin/GraphicImagePoint.h"
#include "skin/GraphicPoint.h"
#include "skin/GraphicText.h"
#include "skin/ScreenGraphics.h"
#include "skin/image/ImageStrip.h"
#include "skin/table/ChipSkin.h"
#include "skin/table/GraphicSeat.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CGameData;

namespace Res {
class CResProvider;
}

// A colour (0x00BBGGRR) and the text shown in it.
struct CTableCaption {
    std::uint32_t color = 0;
    std::string text;
};

// Everything the skin says about how one table window looks: the background
// and icons (the screen graphics base), the seat layout, the table and log pictures, the
// table texts, cards, chips, pots, seats and the player pictures and texts.
// Built by the skin manager's table screen reader for one window, completed
// from res.xml by LoadResTableGraphics, and owned by that window. It owns
// every picture, icon and font it holds; the per-seat texts hold copies of
// its fonts.
class CTableGraphics : public CScreenGraphics {
public:
    static constexpr int SuitCount = 4;
    static constexpr int RankCount = 13;
    static constexpr int CardCount = SuitCount * RankCount;
    // The second card set: a row per suit, ranks 2 to ace, then the back.
    static constexpr int SecondSetRows = 4;
    static constexpr int SecondSetColumns = 14;
    static constexpr int ChipFrames = 14;

    using CardRow = std::array<CGraphicImage, RankCount>;

    // One seat record and one text of each per-seat list for every seat;
    // std::out_of_range for a negative count.
    CTableGraphics(CGameData* owner, int seatCount);
    ~CTableGraphics() override = default;

    // Completes the object from the res.xml node at path: the second card
    // set and the chip skin. Anything missing raises Res::CResException.
    static void LoadResTableGraphics(Res::CResProvider& provider, const std::string& path,
                                     CTableGraphics& graphics);

    int GetSeatCount() const { return static_cast<int>(m_seats.size()); }
    CGameData* GetOwner() const { return m_owner; }

    // Options the table window sets.
    bool GetDisplayBetAmounts() const { return m_displayBetAmounts; }
    void SetDisplayBetAmounts(bool display) { m_displayBetAmounts = display; }
    bool GetMarkCombination() const { return m_markCombination; }
    void SetMarkCombination(bool mark) { m_markCombination = mark; }
    std::uint8_t GetCombinationAlpha() const { return m_combinationAlpha; }
    void SetCombinationAlpha(std::uint8_t alpha) { m_combinationAlpha = alpha; }
    bool GetDivideHidden() const { return m_divideHidden; }
    void SetDivideHidden(bool divide) { m_divideHidden = divide; }
    bool GetStudLayout() const { return m_studLayout; }
    void SetStudLayout(bool stud) { m_studLayout = stud; }
    bool IsBackgroundDirty() const { return m_backgroundDirty; }
    void SetBackgroundDirty(bool dirty) { m_backgroundDirty = dirty; }

    // Pictures placed on the table.
    CGraphicImagePoint& SeatLayout() { return m_seatLayout; }
    CGraphicImagePoint& Table() { return m_table; }
    CGraphicImagePoint& Log() { return m_log; }
    CGraphicImagePoint& Congratulation() { return m_congratulation; }
    CGraphicImage& DealerButton() { return m_dealerButton; }
    const CGraphicImagePoint& GetSeatLayout() const { return m_seatLayout; }
    const CGraphicImagePoint& GetTable() const { return m_table; }
    const CGraphicImagePoint& GetLog() const { return m_log; }
    const CGraphicImagePoint& GetCongratulation() const { return m_congratulation; }
    const CGraphicImage& GetDealerButton() const { return m_dealerButton; }

    // The table texts.
    CGraphicText& Stakes() { return m_stakes; }
    CGraphicText& PotLabel() { return m_potLabel; }
    CGraphicText& PotValue() { return m_potValue; }
    CGraphicText& BetLabel() { return m_betLabel; }
    CGraphicText& BetValue() { return m_betValue; }
    CGraphicText& SidePotValue() { return m_sidePotValue; }
    // "low/high", each amount in the money format of the letter; 64 bits
    // wide for sums and doubles of 32-bit amounts.
    void SetStakes(std::int64_t low, std::int64_t high, int moneyType);
    void SetPotValue(std::int64_t amount, int moneyType);
    void SetBetValue(std::int64_t amount, int moneyType);

    // Points and alignments.
    const CGraphicPoint& GetCardsPoint() const { return m_cardsPoint; }
    void SetCardsPoint(const CGraphicPoint& point) { m_cardsPoint = point; }
    const CGraphicPoint& GetDealOrigin() const { return m_dealOrigin; }
    void SetDealOrigin(const CGraphicPoint& point) { m_dealOrigin = point; }
    const CGraphicPoint& GetRackPoint() const { return m_rackPoint; }
    void SetRackPoint(const CGraphicPoint& point) { m_rackPoint = point; }
    int GetRackAlign() const { return m_rackAlign; }
    void SetRackAlign(int align) { m_rackAlign = align; }
    int GetPotsAlign() const { return m_potsAlign; }
    void SetPotsAlign(int align) { m_potsAlign = align; }
    void AddPotPosition(const CGraphicPoint& point) { m_potPositions.push_back(point); }
    int GetPotCount() const { return static_cast<int>(m_potPositions.size()); }
    // std::out_of_range outside the positions.
    const CGraphicPoint& GetPotPosition(int index) const;

    // Card spacings in pixels.
    int GetTableCardSpace() const { return m_tableCardSpace; }
    int GetDownCardSpace() const { return m_downCardSpace; }
    int GetUpCardSpace() const { return m_upCardSpace; }
    void SetCardSpaces(int table, int down, int up);

    // Cards: faces by suit and rank index, the back and the second set.
    CGraphicImage& CardImage(int suit, int rank);
    // The face of a card code (rank * 4 + suit); the codes come from the
    // server, so one outside 0..51 is std::out_of_range.
    const CGraphicImage& GetCardFace(int card) const;
    CGraphicImage& CardBack() { return m_cardBack; }
    const CGraphicImage& GetCardBack() const { return m_cardBack; }
    Controls::CImageStrip& SecondSet() { return m_secondSet; }
    const Controls::CImageStrip& GetSecondSet() const { return m_secondSet; }

    // Chips.
    CGraphicFont& ChipsFont() { return m_chipsFont; }
    CChipSkin& ChipSkin() { return m_chipSkin; }
    const CChipSkin& GetChipSkin() const { return m_chipSkin; }
    void FreeChipSkin();

    // The ten player pictures.
    CGraphicImage& ActiveImage() { return m_active; }
    CGraphicImage& FoldedImage() { return m_folded; }
    CGraphicImage& OwnActiveImage() { return m_ownActive; }
    CGraphicImage& OwnFoldedImage() { return m_ownFolded; }
    CGraphicImage& TurnMarkImage() { return m_turnMark; }
    CGraphicImage& LoadBarBgImage() { return m_loadBarBg; }
    CGraphicImage& LoadBarImage() { return m_loadBar; }
    CGraphicImage& OwnLoadBarBgImage() { return m_ownLoadBarBg; }
    CGraphicImage& OwnLoadBarImage() { return m_ownLoadBar; }
    CGraphicImage& DisconnectedLoadBarImage() { return m_disconnectedLoadBar; }

    // Player texts and fonts.
    CGraphicFont& NickFont() { return m_nickFont; }
    CGraphicFont& MoneyFont() { return m_moneyFont; }
    CGraphicFont& OwnMoneyFont() { return m_ownMoneyFont; }
    CGraphicFont& ActionFont() { return m_actionFont; }
    const CGraphicFont& GetMoneyFont() const { return m_moneyFont; }
    const CGraphicFont& GetOwnMoneyFont() const { return m_ownMoneyFont; }
    std::uint32_t GetMoneyColor() const { return m_moneyColor; }
    std::uint32_t GetOwnMoneyColor() const { return m_ownMoneyColor; }
    void SetMoneyColor(std::uint32_t color) { m_moneyColor = color; }
    void SetOwnMoneyColor(std::uint32_t color) { m_ownMoneyColor = color; }

    // Per-seat texts; std::out_of_range for a seat that is not there.
    CGraphicText& BetText(int seat) { return m_betTexts.at(Index(seat)); }
    CGraphicText& NickText(int seat) { return m_nickTexts.at(Index(seat)); }
    CGraphicText& MoneyText(int seat) { return m_moneyTexts.at(Index(seat)); }
    CGraphicText& ActionText(int seat) { return m_actionTexts.at(Index(seat)); }
    void SetSeatNickText(int seat, const std::string& text);
    void SetSeatStatusText(int seat, const std::string& text);
    void SetSeatMoneyText(int seat, const std::string& text);
    void SetSeatMoneyColor(int seat, std::uint32_t color);
    void SetSeatMoneyRect(int seat, const CGraphicRect& rect);
    void SetSeatMoneyFont(int seat, const CGraphicFont& font);
    void SetSeatBetText(int seat, const std::string& text);

    // Captions of a seat that is all in, has no cash, sits out or plays
    // automatically.
    CTableCaption& AllInCaption() { return m_allIn; }
    CTableCaption& NoCashCaption() { return m_noCash; }
    CTableCaption& AutoPlayCaption() { return m_autoPlay; }
    const CTableCaption& GetAllInText() const { return m_allIn; }
    const CTableCaption& GetNoCashText() const { return m_noCash; }
    const CTableCaption& GetSitOutText() const { return m_sitOut; }
    const CTableCaption& GetAutoPlayText() const { return m_autoPlay; }

    // Seats, in seat order; std::out_of_range for a seat that is not there.
    CGraphicSeat& GetSeat(int seat) { return m_seats.at(Index(seat)); }
    const CGraphicSeat& GetSeat(int seat) const { return m_seats.at(Index(seat)); }

    // Pictures of a player whose own picture is not available or loading.
    const std::string& GetNaAvatarPath() const { return m_naAvatarPath; }
    const std::string& GetLoadingAvatarPath() const { return m_loadingAvatarPath; }
    void SetNaAvatarPath(const std::string& path) { m_naAvatarPath = path; }
    void SetLoadingAvatarPath(const std::string& path) { m_loadingAvatarPath = path; }

private:
    // A negative index becomes one that no list holds.
    static std::size_t Index(int seat) {
        return seat < 0 ? SIZE_MAX : static_cast<std::size_t>(seat);
    }

    bool m_displayBetAmounts = true;
    bool m_markCombination = false;
    std::uint8_t m_combinationAlpha = 95;
    bool m_divideHidden = true;
    bool m_studLayout = false;
    CGraphicImagePoint m_seatLayout;
    CGraphicImagePoint m_table;
    CGraphicImagePoint m_log;
    CGraphicText m_stakes;
    CGraphicText m_potLabel;
    CGraphicText m_potValue;
    CGraphicText m_betLabel;
    CGraphicText m_betValue;
    CGraphicPoint m_cardsPoint;
    CGraphicText m_sidePotValue;
    int m_potsAlign = 0;
    CGraphicPoint m_rackPoint;
    int m_rackAlign = 0;
    CGraphicPoint m_dealOrigin;
    CGraphicImage m_active;
    CGraphicImage m_folded;
    CGraphicImage m_ownActive;
    CGraphicImage m_ownFolded;
    CGraphicImage m_turnMark;
    CGraphicImage m_loadBarBg;
    CGraphicImage m_loadBar;
    CGraphicImage m_ownLoadBarBg;
    CGraphicImage m_ownLoadBar;
    CGraphicImage m_disconnectedLoadBar;
    std::string m_naAvatarPath;
    std::string m_loadingAvatarPath;
    CGraphicImage m_dealerButton;
    CGraphicImagePoint m_congratulation;
    CChipSkin m_chipSkin;
    int m_tableCardSpace = 3;
    int m_downCardSpace = 8;
    int m_upCardSpace = 23;
    std::array<CardRow, SuitCount> m_cards;
    Controls::CImageStrip m_secondSet;
    CGraphicImage m_cardBack;
    CGraphicFont m_chipsFont;
    std::vector<CGraphicText> m_betTexts;
    CGraphicFont m_nickFont;
    std::vector<CGraphicText> m_nickTexts;
    std::uint32_t m_moneyColor = 0;
    CGraphicFont m_moneyFont;
    std::uint32_t m_ownMoneyColor = 0;
    CGraphicFont m_ownMoneyFont;
    std::vector<CGraphicText> m_moneyTexts;
    CGraphicFont m_actionFont;
    std::vector<CGraphicText> m_actionTexts;
    CTableCaption m_allIn{0x0000C3, "All In"};
    CTableCaption m_noCash{0x0000C3, "No Cash"};
    CTableCaption m_sitOut{0x000000, "Sitting out"};
    CTableCaption m_autoPlay{0x00009C, "Auto Play"};
    std::vector<CGraphicSeat> m_seats;
    std::vector<CGraphicPoint> m_potPositions;
    bool m_backgroundDirty = true;
    CGameData* m_owner;
};

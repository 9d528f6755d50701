#pragma once

#include "skin/GraphicImagePoint.h"
#include "skin/GraphicPoint.h"
#include "skin/GraphicRect.h"

// One seat's geometry on the table window: its rectangle (the base) and where
// its cards, chips, dealer button, info image, turn mark, time bars, money
// texts and avatar go. The "own" fields serve the seat of the player who uses
// this client. All coordinates are window client coordinates; alignments are
// horizontal alignment codes. The seat owns its avatar picture; copies own
// copies of it.
class CGraphicSeat : public CGraphicRect {
public:
    CGraphicSeat() = default;
    ~CGraphicSeat() override = default;

    const CGraphicPoint& GetCardsPoint() const { return m_cards; }
    const CGraphicPoint& GetShownCardsPoint() const { return m_shownCards; }
    const CGraphicPoint& GetOwnCardsPoint() const { return m_ownCards; }
    const CGraphicPoint& GetChipsPoint() const { return m_chips; }
    const CGraphicPoint& GetOwnChipsPoint() const { return m_ownChips; }
    const CGraphicPoint& GetDealerButtonPoint() const { return m_dealerButton; }
    const CGraphicPoint& GetInfoImagePoint() const { return m_infoImage; }
    const CGraphicPoint& GetOwnInfoImagePoint() const { return m_ownInfoImage; }
    const CGraphicPoint& GetTurnMarkPoint() const { return m_turnMark; }
    const CGraphicPoint& GetLoadBarBgPoint() const { return m_loadBarBg; }
    const CGraphicPoint& GetLoadBarPoint() const { return m_loadBar; }
    const CGraphicPoint& GetOwnLoadBarBgPoint() const { return m_ownLoadBarBg; }
    const CGraphicPoint& GetOwnLoadBarPoint() const { return m_ownLoadBar; }
    const CGraphicRect& GetMoneyTextRect() const { return m_moneyText; }
    const CGraphicRect& GetOwnMoneyTextRect() const { return m_ownMoneyText; }
    int GetCardsAlign() const { return m_cardsAlign; }
    int GetShownCardsAlign() const { return m_shownCardsAlign; }
    // Shared by the chips and the own chips.
    int GetChipsAlign() const { return m_chipsAlign; }
    CGraphicImagePoint& GetAvatar() { return m_avatar; }
    const CGraphicImagePoint& GetAvatar() const { return m_avatar; }

    // Filled by the skin readers.
    void SetRect(const CGraphicRect& rect) { static_cast<CGraphicRect&>(*this) = rect; }
    void SetCardsPoint(const CGraphicPoint& point) { m_cards = point; }
    void SetCardsAlign(int align) { m_cardsAlign = align; }
    void SetShownCardsPoint(const CGraphicPoint& point) { m_shownCards = point; }
    void SetShownCardsAlign(int align) { m_shownCardsAlign = align; }
    void SetOwnCardsPoint(const CGraphicPoint& point) { m_ownCards = point; }
    void SetChipsPoint(const CGraphicPoint& point) { m_chips = point; }
    void SetOwnChipsPoint(const CGraphicPoint& point) { m_ownChips = point; }
    void SetAvatarPoint(const CGraphicPoint& point) {
        m_avatar.SetX(point.GetX());
        m_avatar.SetY(point.GetY());
    }
    void SetChipsAlign(int align) { m_chipsAlign = align; }
    void SetDealerButtonPoint(const CGraphicPoint& point) { m_dealerButton = point; }
    void SetInfoImagePoint(const CGraphicPoint& point) { m_infoImage = point; }
    void SetOwnInfoImagePoint(const CGraphicPoint& point) { m_ownInfoImage = point; }
    void SetTurnMarkPoint(const CGraphicPoint& point) { m_turnMark = point; }
    void SetLoadBarBgPoint(const CGraphicPoint& point) { m_loadBarBg = point; }
    void SetLoadBarPoint(const CGraphicPoint& point) { m_loadBar = point; }
    void SetOwnLoadBarBgPoint(const CGraphicPoint& point) { m_ownLoadBarBg = point; }
    void SetOwnLoadBarPoint(const CGraphicPoint& point) { m_ownLoadBar = point; }
    void SetMoneyTextRect(const CGraphicRect& rect) { m_moneyText = rect; }
    void SetOwnMoneyTextRect(const CGraphicRect& rect) { m_ownMoneyText = rect; }

private:
    CGraphicPoint m_cards;
    int m_cardsAlign = 0;
    CGraphicPoint m_shownCards;
    int m_shownCardsAlign = 0;
    CGraphicPoint m_ownCards;
    CGraphicPoint m_chips;
    CGraphicPoint m_ownChips;
    int m_chipsAlign = 0;
    CGraphicPoint m_dealerButton;
    CGraphicPoint m_infoImage;
    CGraphicPoint m_ownInfoImage;
    CGraphicPoint m_turnMark;
    CGraphicPoint m_loadBarBg;
    CGraphicPoint m_loadBar;
    CGraphicPoint m_ownLoadBarBg;
    CGraphicPoint m_ownLoadBar;
    CGraphicRect m_moneyText;
    CGraphicRect m_ownMoneyText;
    CGraphicImagePoint m_avatar;
};

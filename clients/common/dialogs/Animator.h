#pragma once

#include "clients/common/dialogs/AnimationSprite.h"
#include "clients/common/dialogs/AnimatorTimings.h"
#include "clients/common/dialogs/GameData.h"
#include "clients/common/dialogs/TableDrawing.h"
#include "platform/core/ClientHelpers.h"
#include "platform/ui/RegistryKey.h"
#include "platform/ui/SystemClock.h"
#include "platform/ui/TrackingToolTip.h"
#include "protocol/Constants.h"
#include "protocol/Enumerations.h"
#include "protocol/Numbers.h"
#include "skin/PainterContext.h"
#include "skin/SkinResources.h"
#include "skin/table/TableGraphics.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

// An animation event's type as the wire holds it.
constexpr int AnimationCode(AnimationType type) {
    return static_cast<int>(type);
}

// Skin sound ids the animator plays.
namespace TableSound {
inline constexpr int MoveCard = 1;
inline constexpr int MoveMoney = 2;
inline constexpr int Congratulation = 5;
inline constexpr int Action = 8;
} // namespace TableSound

// Plays the animation events of the queued game states on the table window
// TWindow and pops each state once its events are played. The window is a
// Platform window (timers, widget) and provides these hooks:
//   CTableGraphics& TableGraphics(); CTableDrawing& TableDrawing();
//   CSkinResources& Skin();            the sounds
//   void RedrawTable();                recompose the frame, one paint
//   void InvalidateRect(const QRect&); paint that part of the window
//   void OnHandEnded(const Poker::CClientGameState& newState);
//   void OnHandStarted(const Poker::CClientGameState& newState);
//   void ReclaimHeldSeat(const Poker::CClientGameState& newState);
//   void UpdatePreselectionBoxes();
//   void UpdateSeatAvatars(const Poker::CClientGameState* before,
//                          const Poker::CClientGameState& newest);
//   void OnShownStateChanged(); void RefreshTurn(); void UpdateSeatTexts();
//   void SetSeatActionText(int seat, unsigned action);
// The sprites paint over the frame in the window's paint (PaintSprites); a
// step asks for a paint of the sprites' old and new rectangles only.
// User-interface thread only; ProcessQueue is never re-entered.
template <class TWindow> class CAnimatorT : public CGameData {
public:
    CAnimatorT(const Poker::CTableInfo& table, int gameLetter, unsigned tournamentId)
        : CGameData(table, gameLetter, tournamentId) {}
    ~CAnimatorT() override = default;

    // Takes a "GameState" message for this table (steps of its arrival up to
    // playing the queue). True when the window should refresh its seated
    // controls: the first state, or the player has just sat down.
    bool ReceiveGameState(const Poker::CMessage& message, bool animation, bool sound);
    void ProcessQueue(bool animation, bool sound);
    // True for the timers the animator handles (1000 to 1003).
    bool OnTimer(std::uintptr_t id, bool animation, bool sound);
    void StopAnimation();

    bool IsAnimating() const { return m_animating; }
    const std::vector<CAnimationSprite>& Sprites() const { return m_sprites; }
    void PaintSprites(QPainter& painter) const;
    // The pause notice; null when none is shown.
    const Platform::CTrackingToolTip* PauseTip() const { return m_pauseTip.get(); }
    void CenterPauseTip();

    // A sprite arrives after this many steps whatever the distance.
    static constexpr double Speed = 16.0;

private:
    TWindow& Self() { return static_cast<TWindow&>(*this); }
    CTableGraphics& Graphics() const {
        return const_cast<CAnimatorT*>(this)->Self().TableGraphics();
    }
    void PlaySound(bool sound, int id, int action = 0) {
        if (sound)
            Self().Skin().PlaySkinSound(id, action);
    }
    void RedrawUnlessAnimating() {
        if (!m_animating)
            Self().RedrawTable();
    }

    void ApplyLeadingEvents(CQueuedGameState::EventList& events,
                            const Poker::CClientGameState& next, bool sound);
    bool ApplyEventNow(const Poker::CClientGameState& next, const Poker::CAnimationEvent& event,
                       bool sound);
    bool IsPlayable(const Poker::CAnimationEvent& event) const;
    bool IsSeat(const Poker::CClientGameState& state, int seat) const;
    bool IsPot(int pot) const { return pot >= 0 && pot < Graphics().GetPotCount(); }
    bool IsDealer(const Poker::CClientGameState& state) const {
        return state.dealerIdx == static_cast<int>(NoIndex) || IsSeat(state, state.dealerIdx);
    }
    void PlayQueue(bool animation, bool sound);
    void PlayEvents(bool animation, bool sound);
    void AnimateEvent(const Poker::CAnimationEvent& event, bool animation, bool sound);
    void AbortAnimation();
    void AddCardSprite(const QPoint& target);
    void AddBetSprites(const Poker::CAnimationEvent& event);
    void AddDealerSprite();
    void AddPotToSeatSprite(const Poker::CAnimationEvent& event);
    void AddPotToRakeSprite(const Poker::CAnimationEvent& event);
    void AddChipSprite(const CChipImageRef& image, int baseOffset, QPoint from, QPoint to);
    QPoint PotPoint(int pot, int width);
    QPoint DealerPoint(const Poker::CClientGameState& state);
    void StepSprites();
    void DrawSprites();
    void CompleteEvent(const Poker::CAnimationEvent& event);
    void CompleteCard(std::vector<int>& shown, const std::vector<int>& next);
    void ReturnWonChips(const Poker::CAnimationEvent& event);
    void FinishPass();
    void WriteLastGameId(int gameId);
    void ShowActionMark(const Poker::CAnimationEvent& event, bool sound);
    void ShowPauseTip(const Poker::CClientGameState& state);
    void OnStepTimer(bool animation, bool sound);
    void OnActionMarksTimer();
    void OnPauseTimer();
    void OnWonChipsTimer();
    static bool SameControlState(const Poker::CClientGameState& a,
                                 const Poker::CClientGameState& b);
    static std::string PauseText(int seconds);

    bool m_animating = false;
    std::vector<CAnimationSprite> m_sprites;
    bool m_controlsChanged = false;
    std::unique_ptr<Platform::CTrackingToolTip> m_pauseTip;
    bool m_inProcessQueue = false;
};

#include "clients/common/dialogs/AnimatorImpl.h"

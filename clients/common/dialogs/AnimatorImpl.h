/*
 * Plays received game states on the table one event at a time. The front record of the queue is
 * what the table shows, and the events of the second record lead from it to the next state.
 * ProcessQueue plays those events, pops the front record once they run out, and goes on until one
 * state is left. An event that moves something sets m_animating and ends the pass; the step timer
 * then moves the sprites, completes the event on the shown state and calls ProcessQueue again.
 * While m_animating is set, the playing event stays first in the second record's list.
 */
#pragma once

// The members of CAnimatorT; included by Animator.h only.

// An amount less what left it, never below 0; the server's figures may lie
// anywhere in the range, so the difference is taken in 64 bits.
inline int ReducedAmount(int amount, int by) {
    // An amount of 100 less 150 gives 0, and INT_MAX less -1 gives INT_MAX instead of overflowing.
    const long long left = static_cast<long long>(amount) - by;
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

template <class W>
bool CAnimatorT<W>::ReceiveGameState(const Poker::CMessage& message, bool animation, bool sound) {
    const auto& incoming = message.Record<Poker::CClientGameState>("gameState");
    if (incoming.tableId != m_table.id)
        return false;
    // The message is const, while the queue keeps its record and changes it as events play, so it
    // gets a copy of its own.
    auto clone = message.Clone();
    auto& state = clone->template Record<Poker::CClientGameState>("gameState");
    auto& events = clone->template List<Poker::CAnimationEvent>("events").Elements();
    if (m_queue.empty())
        events.clear(); // nothing on screen to animate from
    // Compared with the state on screen, not with the last one queued. The 0 for an empty queue
    // decides nothing, since the tests below check for an empty queue first.
    const int shownTableState = m_queue.empty() ? 0 : ShownState()->tableState;
    const bool wasSeated = IsSeated();
    // The hand has ended when the table goes from 2 to 0, and started when it goes from 0 to 1; a
    // first state in 0 or 1 calls the matching hook as well.
    if ((m_queue.empty() || shownTableState == 2) && state.tableState == 0)
        Self().OnHandEnded(state);
    if ((m_queue.empty() || shownTableState == 0) && state.tableState == 1)
        Self().OnHandStarted(state);
    Self().ReclaimHeldSeat(state);
    // Runs before the state is queued: the events applied here are erased from the copy, so
    // ProcessQueue does not play them a second time.
    ApplyLeadingEvents(events, state, sound);

    // Must be read before the push below, after which the last state would be the new one itself.
    const Poker::CClientGameState* before = LastGameState();
    auto record = std::make_unique<CQueuedGameState>(std::move(clone), m_table);
    record->BuildStacks(&Graphics().GetChipSkin());
    record->ComputeBestHands(m_gameLetter, m_table.baseStake, m_table.potType);
    // Stays valid when record is moved into the queue, because only the pointer to the record
    // moves.
    const Poker::CClientGameState& newest = record->State();
    m_queue.push_back(std::move(record));
    Self().UpdatePreselectionBoxes();
    Self().UpdateSeatAvatars(before, newest);
    // Taken before the queue plays: once played, one state is left in any case.
    const bool seatedNow = m_queue.size() == 1 || (!wasSeated && IsSeated());
    ProcessQueue(animation, sound);
    return seatedNow;
}

// Applies events from the front as long as they need no movement, even while earlier states are
// still playing. It stops at the first event that must be animated, so the events behind that one
// keep their order.
template <class W>
void CAnimatorT<W>::ApplyLeadingEvents(CQueuedGameState::EventList& events,
                                       const Poker::CClientGameState& next, bool sound) {
    while (!events.empty() && ApplyEventNow(next, events.front().second, sound))
        events.erase(events.begin());
}

template <class W>
bool CAnimatorT<W>::IsSeat(const Poker::CClientGameState& state, int seat) const {
    // The seat must exist both in the state and in the skin: with ten seats in the state and six
    // in the skin, seat 6 is refused.
    return seat >= 0 && static_cast<std::size_t>(seat) < state.seats.size() &&
           seat < Graphics().GetSeatCount();
}

// Handles the events that need no movement and returns true once the event is used up, even when
// it names a bad seat or no state is shown. False leaves the event to AnimateEvent.
template <class W>
bool CAnimatorT<W>::ApplyEventNow(const Poker::CClientGameState& next,
                                  const Poker::CAnimationEvent& event, bool sound) {
    switch (event.type) {
    case AnimationCode(AnimationType::ChangeBet):
        if (auto* shown = MutableShownState(); shown && IsSeat(*shown, event.seatIdx)) {
            auto& seat = shown->seats[static_cast<std::size_t>(event.seatIdx)];
            // The old bet is taken back before the new one is put down, so the funds of the event
            // stand for the whole bet and not for a raise on top of it.
            seat.ReturnBet();
            seat.PutToBet(event.funds);
            FrontRecord()->RebuildSeatStack(event.seatIdx);
            Self().UpdateSeatTexts();
        }
        return true;
    case AnimationCode(AnimationType::PlayerAction):
        ShowActionMark(event, sound);
        return true;
    case AnimationCode(AnimationType::ChangeActive):
        return true;
    case AnimationCode(AnimationType::PlayerWin):
        // Congratulates the player of this client alone; other winners use up the event without
        // effect.
        if (next.clientIdx == event.seatIdx && IsSeat(next, event.seatIdx)) {
            m_congratulationShown = true;
            Self().SetTimer(AnimatorTimers::Congratulation, AnimatorTimers::CongratulationMs);
            PlaySound(sound, TableSound::Congratulation);
        }
        return true;
    default:
        return false;
    }
}

template <class W>
void CAnimatorT<W>::ShowActionMark(const Poker::CAnimationEvent& event, bool sound) {
    if (event.seatIdx < 0 || static_cast<std::size_t>(event.seatIdx) >= m_marks.size())
        return;
    const auto action = static_cast<unsigned>(event.action);
    // Starts the mark's age at 0, so a new action replaces the seat's old mark and gets a full
    // life. One timer serves the marks of all seats.
    m_marks[static_cast<std::size_t>(event.seatIdx)] = {action, 0};
    Self().SetSeatActionText(event.seatIdx, action);
    Self().SetTimer(AnimatorTimers::ActionMarks, AnimatorTimers::ActionMarksMs);
    PlaySound(sound, TableSound::Action, event.action);
}

// An event naming a seat or a pot that the states or the skin do not have
// would stop the queue for good; it is skipped.
template <class W> bool CAnimatorT<W>::IsPlayable(const Poker::CAnimationEvent& event) const {
    // Both states are dereferenced, so at least two must be queued; PlayQueue calls PlayEvents
    // only then.
    const auto& front = *ShownState();
    const auto& next = *NextState();
    switch (event.type) {
    case AnimationCode(AnimationType::CardToPlayer):
        return IsSeat(front, event.seatIdx) && IsSeat(next, event.seatIdx);
    case AnimationCode(AnimationType::BetsToPot):
    case AnimationCode(AnimationType::PotToRake):
        // For pot events the action field carries the index of the pot.
        return IsPot(event.action);
    case AnimationCode(AnimationType::ChangeDealer):
        return IsDealer(front) && IsDealer(next);
    case AnimationCode(AnimationType::PotToPlayer):
        // Checked against the side pots too, because AddPotToSeatSprite indexes them without a
        // check of its own.
        return IsSeat(front, event.seatIdx) && event.action >= 0 &&
               static_cast<std::size_t>(event.action) < front.sidePots.size() &&
               IsPot(event.action);
    default:
        return true;
    }
}

template <class W> void CAnimatorT<W>::ProcessQueue(bool animation, bool sound) {
    // The hooks called during a pass may lead back here; the flag turns such a call away before it
    // can pop records under the running loop.
    if (m_animating || m_inProcessQueue || m_queue.empty())
        return;
    // Cleared however the pass ends, so that a hook that throws cannot stop
    // every later pass.
    struct CPassGuard {
        bool& flag;
        explicit CPassGuard(bool& f) : flag(f) { flag = true; }
        ~CPassGuard() { flag = false; }
    };
    {
        const CPassGuard guard(m_inProcessQueue);
        PlayQueue(animation, sound);
    }
    // Runs after the flag is cleared, and is skipped when PlayQueue throws.
    FinishPass();
}

template <class W> void CAnimatorT<W>::PlayQueue(bool animation, bool sound) {
    const std::uint32_t now = Platform::Clock().TickCount();
    // With states waiting, the clock stands still while the table catches up. The round on show is
    // noted before anything is popped, for the comparison at the end.
    if (m_queue.size() >= 2) {
        m_bettingRoundMark = ShownState()->roundN;
        StopClock();
    } else if (ShownState()->tableState == 1 || ShownState()->tableState == 2) {
        StartClock(now);
    }
    // Worked on as copies and stored after the loop, so that the test below sees whether this pass
    // reached a new hand. If it passes several hands, only the last id is written.
    int currentGameId = m_currentGameId;
    int previousGameId = m_previousGameId;
    // A lone state has nothing to play but still has to be shown, so it counts as a change.
    bool changed = m_queue.size() == 1;
    while (m_queue.size() >= 2) {
        // Once set, this stays set over later pops and passes until FinishPass uses it, so a
        // change followed by a change back still refreshes the turn.
        if (!m_controlsChanged && !SameControlState(*ShownState(), *NextState()))
            m_controlsChanged = true;
        PlayEvents(animation, sound);
        // Leaves both records queued; the step timer needs the pair to complete the event.
        if (m_animating)
            break;
        // A hand begins on entering state 1. If hand 5 was current and the next state holds hand
        // 6, previous becomes 5 and current 6.
        if (ShownState()->tableState != 1 && NextState()->tableState == 1) {
            previousGameId = currentGameId;
            currentGameId = NextState()->gameId;
        }
        m_queue.pop_front();
        changed = true;
    }
    // Two states are left here only when an event is being animated. If it leads into another
    // betting round, the action marks of the old round go now.
    if (m_queue.size() >= 2 && ShownState()->roundN != 0 &&
        ShownState()->roundN != NextState()->roundN)
        ClearMarks();
    if (m_currentGameId != currentGameId) {
        if (IsSeated())
            WriteLastGameId(currentGameId);
        if (m_currentGameId != -1)
            ClearMarks();
    }
    m_currentGameId = currentGameId;
    m_previousGameId = previousGameId;
    // A pass that stopped at an animated event without popping a record skips this, as the same
    // state is still shown.
    if (changed) {
        if (ShownState()->tableState == 1 || ShownState()->tableState == 2)
            StartClock(now);
        m_bettingRoundChanged = ShownState()->roundN != m_bettingRoundMark;
        Self().OnShownStateChanged();
    }
}

template <class W> void CAnimatorT<W>::PlayEvents(bool animation, bool sound) {
    auto& events = Record(1)->Events();
    while (!events.empty()) {
        // A copy, so the event does not depend on the list while hooks run.
        const Poker::CAnimationEvent event = events.front().second;
        // An unplayable event falls through to the erase. So does an event that starts no
        // movement; CompleteEvent is not called for it, and its result appears when the queue
        // moves on to the next state.
        if (IsPlayable(event) && !ApplyEventNow(*NextState(), event, sound))
            AnimateEvent(event, animation, sound);
        if (m_animating)
            return; // the step timer completes the event
        events.erase(events.begin());
    }
}

// Ends a pass in one of two ways. With nothing moving, it drops the sprites, rebuilds the pause
// notice from the shown state and refreshes the turn if needed. With an event under way, it
// redraws and starts the step timer.
template <class W> void CAnimatorT<W>::FinishPass() {
    if (!m_animating) {
        m_sprites.clear();
        Self().KillTimer(AnimatorTimers::PauseCountdown);
        m_pauseTip.reset();
        if (ShownState()->breaked)
            ShowPauseTip(*ShownState());
        if (m_controlsChanged) {
            m_controlsChanged = false;
            Self().RefreshTurn();
        }
        Self().RedrawTable();
        return;
    }
    // The whole frame is redrawn once, because starting the event may have taken bets or pot chips
    // off the shown state. After that, only the rectangles of the sprites are painted.
    Self().RedrawTable();
    // The playing event is still first in its list, so its type gives the interval of the timer.
    const int type = Record(1)->Events().front().second.type;
    Self().SetTimer(AnimatorTimers::Step, AnimatorTimers::StepTimerMs(type),
                    Platform::TimerPrecision::Precise);
}

template <class W>
bool CAnimatorT<W>::SameControlState(const Poker::CClientGameState& a,
                                     const Poker::CClientGameState& b) {
    if (a.availableActions != b.availableActions)
        return false;
    const auto seated = [](const Poker::CClientGameState& s) {
        return s.clientIdx >= 0 && static_cast<std::size_t>(s.clientIdx) < s.seats.size();
    };
    // From here on both are seated or neither is. ClientSeat is reached only with a valid index in
    // both states.
    if (seated(a) != seated(b))
        return false;
    if (!seated(a))
        return true;
    const unsigned away = Poker::CBaseSeat::SittingOutFlag;
    // Only the sitting-out flag is compared; a change in the other flags of the seat does not
    // refresh the controls.
    return (a.ClientSeat().flags & away) == (b.ClientSeat().flags & away);
}

template <class W> void CAnimatorT<W>::WriteLastGameId(int gameId) {
    Platform::CRegistryKey key;
    // When the key cannot be opened, the id is not stored and play goes on.
    if (key.Create(Platform::OrbellePokerKey) == Platform::ERROR_SUCCESS)
        key.SetDWORDValue("LastGameID", static_cast<Platform::DWORD>(gameId));
}

template <class W>
void CAnimatorT<W>::AnimateEvent(const Poker::CAnimationEvent& event, bool animation, bool sound) {
    const bool card = event.type == AnimationCode(AnimationType::CardToPlayer) ||
                      event.type == AnimationCode(AnimationType::CardToTable) ||
                      event.type == AnimationCode(AnimationType::ChangeDealer);
    const int soundId = card ? TableSound::MoveCard : TableSound::MoveMoney;
    if (AnimatorTimers::StepTimerMs(event.type) == 0)
        return; // moves nothing
    // With animation off the sound still plays, but m_animating stays false, so PlayEvents erases
    // the event and continues at once.
    if (!animation) {
        PlaySound(sound, soundId);
        return;
    }
    // The sprites of the event before may still be here: the step timer leaves them in place when
    // they arrive.
    m_sprites.clear();
    // Set before the sprites are added, because the two pot functions call StepSprites, which may
    // clear it again.
    m_animating = true;
    try {
        switch (event.type) {
        case AnimationCode(AnimationType::CardToPlayer):
            AddCardSprite(Self().TableDrawing().NextSeatCardPoint(event.seatIdx));
            break;
        case AnimationCode(AnimationType::CardToTable):
            AddCardSprite(Self().TableDrawing().NextBoardCardPoint());
            break;
        case AnimationCode(AnimationType::BetsToPot):
            AddBetSprites(event);
            break;
        case AnimationCode(AnimationType::ChangeDealer):
            AddDealerSprite();
            break;
        case AnimationCode(AnimationType::PotToPlayer):
            AddPotToSeatSprite(event);
            break;
        case AnimationCode(AnimationType::PotToRake):
            AddPotToRakeSprite(event);
            break;
        }
    } catch (...) {
        AbortAnimation();
        return;
    }
    // Nothing to move, for example bets to the pot when no seat has a bet. Clearing the flag lets
    // PlayEvents go on; no timer would ever complete this event.
    if (m_sprites.empty()) {
        m_animating = false;
        return;
    }
    PlaySound(sound, soundId);
    DrawSprites();
}

// Whatever went wrong while moving, the event is dropped and the queue goes
// on: a flag left set would keep every later state off the screen.
template <class W> void CAnimatorT<W>::AbortAnimation() {
    m_animating = false;
    Self().KillTimer(AnimatorTimers::Step);
    m_sprites.clear();
}

template <class W> void CAnimatorT<W>::AddCardSprite(const QPoint& target) {
    const CGraphicImage& back = Graphics().GetCardBack();
    const CGraphicPoint& deck = Graphics().GetDealOrigin();
    CAnimationSprite sprite;
    sprite.image = &back;
    // Centres the card on the deal origin: for an origin at x 400 and a back 54 wide, the left
    // edge starts at 373.
    sprite.Place(deck.GetX() - back.GetWidth() / 2, deck.GetY(), target.x(), target.y());
    m_sprites.push_back(std::move(sprite));
}

template <class W>
void CAnimatorT<W>::AddChipSprite(const CChipImageRef& image, int baseOffset, QPoint from,
                                  QPoint to) {
    CAnimationSprite sprite;
    sprite.chipStack = true;
    sprite.chipImage = image;
    // The offset is taken off both ends alike, so the length and direction of the move stay the
    // same.
    sprite.Place(from.x(), from.y() - baseOffset, to.x(), to.y() - baseOffset);
    m_sprites.push_back(std::move(sprite));
}

template <class W> QPoint CAnimatorT<W>::PotPoint(int pot, int width) {
    const CGraphicPoint& point = Graphics().GetPotPosition(pot);
    return {AlignedLeft(point.GetX(), width, Graphics().GetPotsAlign()), point.GetY()};
}

// Takes each bet off its seat and sends its chips to the pot. The pot's own figure is changed by
// CompleteEvent, so chips on their way are counted neither at the seat nor in the pot.
template <class W> void CAnimatorT<W>::AddBetSprites(const Poker::CAnimationEvent& event) {
    auto& shown = *MutableShownState();
    for (std::size_t i = 0; i < shown.seats.size(); ++i) {
        auto& seat = shown.seats[i];
        const int index = static_cast<int>(i);
        if (!seat.IsOccupied() || seat.bet <= 0 || !IsSeat(shown, index))
            continue;
        // The image is taken before the bet is cleared and the stack rebuilt below, while the
        // stack still shows the old bet.
        if (const auto* stack = FrontRecord()->SeatStack(index); stack && !stack->IsEmpty())
            AddChipSprite(stack->ImageRef(), stack->BaseOffset(),
                          Self().TableDrawing().SeatBetPoint(index),
                          PotPoint(event.action, stack->Width()));
        seat.ClearBet();
        FrontRecord()->RebuildSeatStack(index);
    }
}

template <class W> QPoint CAnimatorT<W>::DealerPoint(const Poker::CClientGameState& state) {
    if (IsSeat(state, state.dealerIdx))
        return Graphics().GetSeat(state.dealerIdx).GetDealerButtonPoint().GetPoint();
    // With no dealer the button starts or ends at the deal origin, centred on it like a dealt
    // card.
    const CGraphicPoint& deck = Graphics().GetDealOrigin();
    return {deck.GetX() - Graphics().GetDealerButton().GetWidth() / 2, deck.GetY()};
}

template <class W> void CAnimatorT<W>::AddDealerSprite() {
    CAnimationSprite sprite;
    sprite.image = &Graphics().GetDealerButton();
    const QPoint from = DealerPoint(*ShownState());
    const QPoint to = DealerPoint(*NextState());
    sprite.Place(from.x(), from.y(), to.x(), to.y());
    m_sprites.push_back(std::move(sprite));
    // Must follow the reading of the start point, which depends on it. CompleteEvent does not set
    // it again, so the shown state has no dealer until the queue moves on.
    MutableShownState()->dealerIdx = static_cast<int>(NoIndex);
}

template <class W> void CAnimatorT<W>::AddPotToSeatSprite(const Poker::CAnimationEvent& event) {
    auto& shown = *MutableShownState();
    const auto pot = static_cast<std::size_t>(event.action);
    // The amount leaves the pot at the start of the move: a pot of 500 less 200 shows 300 while
    // the chips travel.
    shown.desk.pot = ReducedAmount(shown.desk.pot, event.funds);
    shown.sidePots[pot] = ReducedAmount(shown.sidePots[pot], event.funds);
    const CGraphicSeat& seat = Graphics().GetSeat(event.seatIdx);
    // The stack is fetched before RebuildPotStacks below, so the sprite carries the chips as they
    // lay before the amount was taken off.
    if (const auto* stack = FrontRecord()->PotStack(event.action); stack && !stack->IsEmpty()) {
        const CGraphicPoint& chips = seat.GetChipsPoint();
        AddChipSprite(
            stack->ImageRef(), stack->BaseOffset(), PotPoint(event.action, stack->Width()),
            {AlignedLeft(chips.GetX(), stack->Width(), seat.GetChipsAlign()), chips.GetY()});
    }
    FrontRecord()->RebuildPotStacks();
    // Takes the first step at once, so the first paint shows the chips already on their way.
    // Without a sprite this clears m_animating.
    StepSprites();
}

template <class W> void CAnimatorT<W>::AddPotToRakeSprite(const Poker::CAnimationEvent& event) {
    // Built from the amount of the event and local to this function; the sprite keeps its image
    // through the shared reference after the stack is gone.
    const CChipStackImage stack(event.funds, m_table.mt, m_table.baseStake,
                                Graphics().GetChipSkin());
    if (!stack.IsEmpty()) {
        const CGraphicPoint& rack = Graphics().GetRackPoint();
        AddChipSprite(
            stack.ImageRef(), stack.BaseOffset(), PotPoint(event.action, stack.Width()),
            {AlignedLeft(rack.GetX(), stack.Width(), Graphics().GetRackAlign()), rack.GetY()});
    }
    FrontRecord()->RebuildPotStacks();
    StepSprites();
}

// Moves every sprite by one step and keeps m_animating set while at least one has not arrived. A
// sprite that is done stays on its target and waits for the others.
template <class W> void CAnimatorT<W>::StepSprites() {
    bool moving = false;
    for (auto& sprite : m_sprites) {
        sprite.Step(Speed);
        moving = moving || !sprite.done;
    }
    m_animating = moving;
}

template <class W> void CAnimatorT<W>::DrawSprites() {
    // The old places are invalidated as well as the new ones, or the picture would leave a trail
    // where it has been.
    for (auto sprite = m_sprites.rbegin(); sprite != m_sprites.rend(); ++sprite)
        Self().InvalidateRect(sprite->PreviousRect());
    // Step clears the drawn flag on each move, so a sprite that has landed is not asked for again
    // at its resting place.
    for (auto& sprite : m_sprites)
        if (!sprite.drawn) {
            Self().InvalidateRect(sprite.CurrentRect());
            sprite.drawn = true;
        }
}

template <class W> void CAnimatorT<W>::PaintSprites(QPainter& painter) const {
    Controls::CPainterContext dc(painter);
    for (const auto& sprite : m_sprites) {
        // Sprites are painted in list order, later ones on top. A chip sprite without an image
        // draws nothing, as its plain image is null too.
        if (sprite.chipStack && sprite.chipImage)
            sprite.chipImage.Image()->Draw(sprite.x, sprite.y, dc, 255);
        else if (sprite.image)
            sprite.image->DrawAt(sprite.x, sprite.y, dc);
    }
}

template <class W> bool CAnimatorT<W>::OnTimer(std::uintptr_t id, bool animation, bool sound) {
    switch (id) {
    case AnimatorTimers::Step:
        OnStepTimer(animation, sound);
        return true;
    case AnimatorTimers::ActionMarks:
        OnActionMarksTimer();
        return true;
    case AnimatorTimers::PauseCountdown:
        OnPauseTimer();
        return true;
    case AnimatorTimers::WonChips:
        OnWonChipsTimer();
        return true;
    case AnimatorTimers::Congratulation:
        // Fires once. Unlike the other timers it returns false, so the caller sees the id as not
        // handled here.
        Self().KillTimer(AnimatorTimers::Congratulation);
        m_congratulationShown = false;
        RedrawUnlessAnimating();
        return false;
    default:
        return false;
    }
}

template <class W> void CAnimatorT<W>::OnStepTimer(bool animation, bool sound) {
    // A tick may still come after the animation was stopped; it only ends the timer.
    if (!m_animating) {
        Self().KillTimer(AnimatorTimers::Step);
        return;
    }
    StepSprites();
    DrawSprites();
    if (m_animating)
        return;
    Self().KillTimer(AnimatorTimers::Step);
    if (m_queue.size() < 2 || Record(1)->Events().empty())
        return;
    auto& events = Record(1)->Events();
    try {
        // Completed before the erase, since the event is passed by reference into the list. If
        // completing throws, the event is dropped all the same and the queue goes on.
        CompleteEvent(events.front().second);
    } catch (...) {
        AbortAnimation();
    }
    events.erase(events.begin());
    // m_animating is already false here; otherwise ProcessQueue would return at once.
    ProcessQueue(animation, sound);
}

template <class W>
void CAnimatorT<W>::CompleteCard(std::vector<int>& shown, const std::vector<int>& next) {
    // Turns up the next card by position: with 3 cards shown and 4 in the next state, next[3] is
    // added. If the next state has no such card, -1 is added instead.
    shown.push_back(shown.size() < next.size() ? next[shown.size()] : -1);
    UpdateHandRanks();
}

// Writes to the shown state just the part its event has moved, taken from the next state where
// that holds the figure. The rest changes when the record is popped.
template <class W> void CAnimatorT<W>::CompleteEvent(const Poker::CAnimationEvent& event) {
    auto& shown = *MutableShownState();
    const auto& next = *NextState();
    switch (event.type) {
    case AnimationCode(AnimationType::CardToPlayer): {
        const auto seat = static_cast<std::size_t>(event.seatIdx);
        // The at calls throw on a bad index, which OnStepTimer catches.
        CompleteCard(shown.seats.at(seat).cards, next.seats.at(seat).cards);
        break;
    }
    case AnimationCode(AnimationType::CardToTable):
        CompleteCard(shown.desk.cards, next.desk.cards);
        break;
    case AnimationCode(AnimationType::PotToPlayer):
        ReturnWonChips(event);
        Self().SetTimer(AnimatorTimers::WonChips, AnimatorTimers::WonChipsMs);
        break;
    case AnimationCode(AnimationType::BetsToPot): {
        shown.desk.pot = next.desk.pot;
        const auto pot = static_cast<std::size_t>(event.action);
        // IsPlayable checks this index against the skin only, so the side pots of both states are
        // checked here.
        if (pot < shown.sidePots.size() && pot < next.sidePots.size())
            shown.sidePots[pot] = next.sidePots[pot];
        FrontRecord()->RebuildPotStacks();
        break;
    }
    case AnimationCode(AnimationType::PotToRake):
        shown.desk.rake = next.desk.rake;
        FrontRecord()->RebuildRakeStack();
        break;
    default:
        break;
    }
}

// The won amount lies as the winner's bet in every state still showing the
// finished hand, until the won-chips timer puts it into the cash.
template <class W> void CAnimatorT<W>::ReturnWonChips(const Poker::CAnimationEvent& event) {
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        auto& state = m_queue[i]->State();
        // Stops at the first state that belongs to another hand. Doing the same in all states
        // before it keeps the chips in front of the winner when the front record is popped.
        if (state.tableState != 0 && state.tableState != 2)
            break;
        if (!IsSeat(state, event.seatIdx))
            continue;
        auto& seat = state.seats[static_cast<std::size_t>(event.seatIdx)];
        seat.ReturnBet();
        seat.PutToBet(event.funds);
        m_queue[i]->RebuildSeatStack(event.seatIdx);
    }
}

template <class W> void CAnimatorT<W>::OnActionMarksTimer() {
    bool running = false;
    for (std::size_t i = 0; i < m_marks.size(); ++i) {
        auto& mark = m_marks[i];
        if (mark.action == 0)
            continue;
        // Adds the nominal interval and not the measured time, so late ticks make a mark live a
        // little longer.
        mark.elapsed += AnimatorTimers::ActionMarksMs;
        if (mark.elapsed >= AnimatorTimers::ActionMarkLifeMs) {
            mark = {};
            Self().SetSeatActionText(static_cast<int>(i), 0);
        } else {
            running = true;
        }
    }
    // With no mark left the timer ends; the next action starts it again.
    if (!running)
        Self().KillTimer(AnimatorTimers::ActionMarks);
    RedrawUnlessAnimating();
}

template <class W> std::string CAnimatorT<W>::PauseText(int seconds) {
    return "The table has been paused (" + FormatDuration(seconds) + ")";
}

template <class W> void CAnimatorT<W>::OnPauseTimer() {
    if (m_queue.empty()) {
        Self().KillTimer(AnimatorTimers::PauseCountdown);
        return;
    }
    // Counts down in the shown state itself. From 2 the ticks show 1 and then 0, and the tick that
    // reaches 0 ends the timer.
    auto& state = *MutableShownState();
    if (m_pauseTip && state.breakedSec > 0) {
        --state.breakedSec;
        m_pauseTip->SetText(PauseText(state.breakedSec));
        m_pauseTip->CenterOn(Self().Widget());
    }
    if (!m_pauseTip || state.breakedSec < 1)
        Self().KillTimer(AnimatorTimers::PauseCountdown);
}

template <class W> void CAnimatorT<W>::ShowPauseTip(const Poker::CClientGameState& state) {
    std::string text = "The table has been paused by an administrator";
    // A negative number of seconds means no countdown and keeps the plain text. At 0 the time is
    // shown but no timer is started.
    if (state.breakedSec >= 0)
        text = PauseText(state.breakedSec);
    if (state.breakedSec > 0)
        Self().SetTimer(AnimatorTimers::PauseCountdown, AnimatorTimers::PauseCountdownMs);
    m_pauseTip = std::make_unique<Platform::CTrackingToolTip>(&Self().Widget());
    m_pauseTip->SetText(text);
    m_pauseTip->Activate(true);
    m_pauseTip->CenterOn(Self().Widget());
}

template <class W> void CAnimatorT<W>::CenterPauseTip() {
    if (m_pauseTip)
        m_pauseTip->CenterOn(Self().Widget());
}

template <class W> void CAnimatorT<W>::OnWonChipsTimer() {
    Self().KillTimer(AnimatorTimers::WonChips);
    bool changed = false;
    // Covers the same run of states as ReturnWonChips, and takes back the bet of every occupied
    // seat there, not only the winner's.
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        auto& state = m_queue[i]->State();
        if (state.tableState != 0 && state.tableState != 2)
            break;
        for (std::size_t s = 0; s < state.seats.size(); ++s) {
            auto& seat = state.seats[s];
            if (!seat.IsOccupied() || seat.bet <= 0)
                continue;
            seat.ReturnBet();
            m_queue[i]->RebuildSeatStack(static_cast<int>(s));
            changed = true;
        }
    }
    // The bets may be gone already, for example after the next hand has begun; then nothing is
    // redrawn.
    if (!changed)
        return;
    Self().UpdateSeatTexts();
    RedrawUnlessAnimating();
}

// Leaves the queue alone, so an interrupted event is still first in its list and the next
// ProcessQueue starts from it. The timers of the pause notice and the congratulation keep running.
template <class W> void CAnimatorT<W>::StopAnimation() {
    Self().KillTimer(AnimatorTimers::WonChips);
    Self().KillTimer(AnimatorTimers::ActionMarks);
    if (m_animating) {
        m_animating = false;
        Self().KillTimer(AnimatorTimers::Step);
        m_sprites.clear();
    }
}

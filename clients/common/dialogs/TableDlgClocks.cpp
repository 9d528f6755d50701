// The table window's clocks: the action clock's time bar and the tournament
// level clock.
#include "clients/common/dialogs/TableDlg.h"
#include "clients/common/dialogs/tournament/TournamentLobbyDlg.h"
#include "platform/ui/SystemClock.h"
#include "protocol/Message.h"

namespace {

constexpr unsigned LevelClockMs = 1000;

// The six level-clock labels lead m_infoLabels: title and value of the next
// blinds, the level time and the break time.
constexpr std::size_t LevelClockLabels = 6;
constexpr std::size_t NextBlindLabel = 1;
constexpr std::size_t LevelTimeLabel = 3;
constexpr std::size_t BreakTimeLabel = 5;

} // namespace

// Only the active seat's time bar is drawn again, not the table.
void CTableDlg::OnActionClockTick() {
    SetClockLeft(ClockLeftAt(Platform::Clock().TickCount()));
    if (ClockLeft() <= 0) {
        KillTimer(TableIds::ActionClockTimer);
        StopClock();
    }
    const QRect changed = m_drawing->DrawActionClock();
    if (!changed.isEmpty())
        update(changed);
}

void CTableDlg::OnLevelClockTick() {
    UpdateLevelClock();
    // No state yet means no break.
    const Poker::CClientGameState* newest = LastGameState();
    if (newest && newest->breaked) {
        // The labels keep what they show; the next level starts the clock.
        m_levelInfo.level = -1;
        KillTimer(TableIds::LevelClockTimer);
    }
}

void CTableDlg::OnTournamentState(const Poker::CMessage& message) {
    if (message.GetInt("tableId") != Table().id)
        return;
    const int level = message.GetInt("level");
    const bool start = level >= 0 && m_levelInfo.level == -1;
    // Level 0 ending is not an end of the clock.
    const bool stop = level == -1 && m_levelInfo.level > 0;
    m_levelInfo.Load(message, Platform::Clock().TickCount64());
    if (start)
        StartLevelClock();
    else if (stop)
        StopLevelClock();
}

void CTableDlg::StartLevelClock() {
    SetTimer(TableIds::LevelClockTimer, LevelClockMs);
    for (std::size_t index : {NextBlindLabel, LevelTimeLabel, BreakTimeLabel})
        if (Controls::CLabelControl* label = InfoLabel(index))
            label->SetText("");
    for (std::size_t index = 0; index < LevelClockLabels; ++index)
        if (Controls::CLabelControl* label = InfoLabel(index))
            label->show();
}

void CTableDlg::StopLevelClock() {
    m_levelInfo.tableId = 0;
    KillTimer(TableIds::LevelClockTimer);
    for (std::size_t index = 0; index < LevelClockLabels; ++index)
        if (Controls::CLabelControl* label = InfoLabel(index))
            label->hide();
}

void CTableDlg::UpdateLevelClock() {
    const CTournamentLobbyDlg* lobby = TournamentLobby();
    if (!lobby || m_levelInfo.tableId == 0)
        return;
    const std::uint64_t now = Platform::Clock().TickCount64();
    const std::pair<std::size_t, std::string> texts[] = {
        {NextBlindLabel, m_levelInfo.NextBlindText(lobby->GetTournament().moneyType)},
        {LevelTimeLabel, CTournamentLevelInfo::DurationText(m_levelInfo.LevelLeft(now))},
        {BreakTimeLabel, CTournamentLevelInfo::DurationText(m_levelInfo.BreakLeft(now))},
    };
    for (const auto& [index, text] : texts)
        if (Controls::CLabelControl* label = InfoLabel(index); label && label->GetText() != text)
            label->SetText(text);
}

/*
 * Keeps one tournament level as the server last described it and derives countdowns and display
 * texts from it. Load stamps the arrival time; Left subtracts the time since that stamp, so a
 * countdown runs on without further messages.
 */
#include "clients/common/dialogs/TournamentLevelInfo.h"

#include "protocol/Message.h"
#include "protocol/Money.h"

#include <algorithm>

void CTournamentLevelInfo::Load(const Poker::CMessage& message, std::uint64_t now) {
    tableId = message.GetInt("tableId");
    level = message.GetInt("level");
    currentBlind = message.GetInt("currentBlind");
    currentAnte = message.GetInt("currentAnte");
    nextBlind = message.GetInt("nextBlind");
    nextAnte = message.GetInt("nextAnte");
    levelTime = message.GetInt("levelTime");
    breakTime = message.GetInt("breakTime");
    receivedAt = now;
}

std::int64_t CTournamentLevelInfo::Left(std::int32_t sent, std::uint64_t now) const {
    // A clock behind the stamp counts as no time passed.
    const std::uint64_t elapsedMs = now > receivedAt ? now - receivedAt : 0;
    // Whole seconds only: 2999 ms count as 2, so 60 seconds sent still read 58.
    const auto elapsed = static_cast<std::int64_t>(elapsedMs / 1000);
    return std::max<std::int64_t>(0, sent - elapsed);
}

std::string CTournamentLevelInfo::NextBlindText(int moneyType) const {
    // Widened to 64 bits before doubling, so a large blind cannot overflow.
    std::string text = FormatMoney(nextBlind, moneyType) + "/" +
                       FormatMoney(2 * static_cast<std::int64_t>(nextBlind), moneyType);
    if (nextAnte > 0)
        text += " - " + FormatMoney(nextAnte, moneyType);
    return text;
}

std::string CTournamentLevelInfo::DurationText(std::int64_t seconds) {
    constexpr std::int64_t MinutesAbove = 180;
    // 180 still gives "180 sec"; 181 gives (181 + 59) / 60 = "4 min".
    if (seconds > MinutesAbove)
        return std::to_string((seconds + 59) / 60) + " min";
    return std::to_string(seconds) + " sec";
}

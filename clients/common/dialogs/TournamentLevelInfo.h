#pragma once

#include <cstdint>
#include <string>

namespace Poker {
class CMessage;
}

// The newest tournament level a table window has heard of; tableId 0 means
// none yet. Filled from "TournamentState" by the table clock's handler.
struct CTournamentLevelInfo {
    std::int32_t tableId = 0;
    std::int32_t level = -1;
    std::int32_t currentBlind = 0;
    std::int32_t currentAnte = 0;
    std::int32_t nextBlind = 0;
    std::int32_t nextAnte = 0;
    std::int32_t levelTime = 0; // seconds left, as sent
    std::int32_t breakTime = 0;
    // When it arrived, on the monotonic millisecond clock: a change of the
    // wall clock moves neither countdown.
    std::uint64_t receivedAt = 0;

    // Reads the fields of a "TournamentState" and stamps the receive time.
    void Load(const Poker::CMessage& message, std::uint64_t now);

    // Seconds left of the level or the break at now, never below 0.
    std::int64_t LevelLeft(std::uint64_t now) const { return Left(levelTime, now); }
    std::int64_t BreakLeft(std::uint64_t now) const { return Left(breakTime, now); }
    // "<b>/<2b>", with " - <ante>" when there is one, in that money type.
    std::string NextBlindText(int moneyType) const;
    // Above three minutes "%d min" rounded up, else "%d sec".
    static std::string DurationText(std::int64_t seconds);

private:
    std::int64_t Left(std::int32_t sent, std::uint64_t now) const;
};

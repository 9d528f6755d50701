#pragma once

#include <cstdint>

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
    std::int64_t receivedAt = 0; // seconds since 1970
};

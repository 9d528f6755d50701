#pragma once

#include "net/PokerDavUserData.h"

#include <cstdint>

// The player whose picture an avatar request fetches; the table window finds
// the seat by it when the download ends.
class CPokerDavAvatarData : public CPokerDavUserData {
public:
    explicit CPokerDavAvatarData(std::uint32_t id) : playerId(id) {}

    std::uint32_t playerId;
};

#pragma once

#include <cstdint>
#include <string>

// "None" for the byte-wide indices of the protocol: the dealer, active and
// client seat of a game state, the seat of an animation step.
inline constexpr std::uint32_t NoIndex = 255;

// The version the client shows in its about box.
extern const std::string ClientVersionText;

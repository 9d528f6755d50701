#pragma once

// Lengths in characters of player names and passwords, shared by every dialog
// that asks for them: the maxima limit the fields, the minima are checked on OK.
inline constexpr int MinUserIdLength = 4;
inline constexpr int MaxUserIdLength = 16;
inline constexpr int MinPasswordLength = 8;
inline constexpr int MaxPasswordLength = 16;

#pragma once

class QLineEdit;
class QString;

// The length limits of player names and passwords, in characters, shared by
// every dialog that asks for one: the maxima are the edit boxes' limits, the
// minima are checked on OK.
inline constexpr int MinUserIdLength = 4;
inline constexpr int MaxUserIdLength = 16;
inline constexpr int MinPasswordLength = 8;
inline constexpr int MaxPasswordLength = 16;

// Characters as the player counts them: code points, so that a name in any
// script has the same limit.
int CharacterCount(const QString& text);

// Typing and pasting stop at that many characters. Text set by code is not
// cut, so the check on OK still sees what was too long.
void SetTextLimit(QLineEdit& edit, int characters);

#pragma once

#include <cstdint>

// The numbers of the table window: its dialog, control and command ids, its
// timers and the server message types it reads.
namespace TableIds {

inline constexpr int Dialog = 1601;
inline constexpr int Accelerators = 1652;
inline constexpr int ConnectionCookie = 2;

// Controls of the dialog resource.
inline constexpr int Leave = 8; // IDCLOSE
inline constexpr int FoldToAnyBet = 11601;
inline constexpr int SitOut = 11602;
inline constexpr int AutoAnte = 11603;
inline constexpr int ChatEdit = 11604;
inline constexpr int SendChat = 11605;
inline constexpr int CashEdit = 11606;
inline constexpr int CashSlider = 11607;
inline constexpr int CheckFold = 11608;
inline constexpr int CheckCall = 11609;
inline constexpr int BetRaise = 11610;
inline constexpr int GoToLobby = 11611;
inline constexpr int ImBack = 11612;
inline constexpr int Action1 = 11613;
inline constexpr int Action4 = 11616;
inline constexpr int ChatScroll = 11617;
inline constexpr int AutoBlind = 11618;
inline constexpr int MuckLosing = 11619;
inline constexpr int CurrentHand = 11620;
inline constexpr int PreviousHand = 11621;
inline constexpr int CheckCallAny = 11622;
inline constexpr int BetRaiseAny = 11623;
inline constexpr int HighHint = 11625;
inline constexpr int LowHint = 11626;
inline constexpr int SitDownHint = 11627;
inline constexpr int Fold = 11628;
inline constexpr int GameTypeLabel = 11629;
inline constexpr int RoomNameLabel = 11630;
inline constexpr int StakesLabel = 11631;
// The level-clock labels share one id.
inline constexpr int LevelClockLabel = 1;

// Commands.
inline constexpr int FirstPlayCommand = 41601;
inline constexpr int LastPlayCommand = 41630;
inline constexpr int PlayDefault = 40102;
inline constexpr int AddChips = 41671;
inline constexpr int FirstOptionCommand = 40104; // also 40105, 40113, 40114, 40117, 41672
inline constexpr int ToggleAutoBlinds = 40117;
inline constexpr int LastOptionCommand = 41672;

// Timers of the window itself (the animator's are 1000 to 1004).
inline constexpr std::uintptr_t ActionClockTimer = 9078;
inline constexpr std::uintptr_t LevelClockTimer = 9079;

// The right-click menu and the option commands.
inline constexpr int ToggleAnimation = 40104;
inline constexpr int ToggleSound = 40105;
inline constexpr int ToggleBetAmounts = 40113;
inline constexpr int ToggleMuckLosing = 40114;
inline constexpr int ChangeAvatar = 41672;
inline constexpr int AddNote = 41675;

} // namespace TableIds

// Message type ids the table window sends or reads.
namespace TableMessage {
inline constexpr int Chat = 0;
inline constexpr int Result = 1;
inline constexpr int Login = 4;
inline constexpr int Logout = 5;
inline constexpr int SelectTable = 9;
inline constexpr int LeaveTable = 10;
inline constexpr int SitDown = 11;
inline constexpr int Play = 13;
inline constexpr int GameState = 22;
inline constexpr int TableEvent = 26;
inline constexpr int NotifyFromServer = 32;
inline constexpr int GoToTable = 34;
inline constexpr int TableClosed = 62;
inline constexpr int ServerDown = 89;
inline constexpr int TournamentState = 132;
// Sent on the main lobby's connection.
inline constexpr int PlayerChangedAvatar = 49;
} // namespace TableMessage

// "resultCode" values of a "Result".
namespace ResultCode {
inline constexpr int Success = 0;
inline constexpr int Failure = 1;
inline constexpr int LoggedIn = 2;
inline constexpr int LoginFailed = 3;
inline constexpr int FailureEndsLogin = 4;
} // namespace ResultCode

// The away requests, and the table window's sound of going away.
namespace TableMessage {
inline constexpr int GoToAway = 16;
inline constexpr int ReturnFromAway = 17;
} // namespace TableMessage
namespace TableSound {
inline constexpr int Away = 3;
} // namespace TableSound

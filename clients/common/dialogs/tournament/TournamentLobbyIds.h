/*
 * Gives the tournament lobby window the numbers it shares with its dialog layout, its timer
 * handler and the messages it exchanges with its servers. The three groups are separate number
 * spaces, so timer 1 and message type 1 do not collide. Within a group each value has to stay
 * unique.
 */
#pragma once

// The tournament lobby's control, timer and message type ids.

// Controls of dialog 1701.
inline constexpr int IDC_TOURN_TABLES_LIST = 11701;
inline constexpr int IDC_TOURN_DETAILS_LIST = 11702;
inline constexpr int IDC_TOURN_RESULTS_LIST = 11703;
// Button ids lie in separate runs, 11704 to 11706, 11718 to 11719, and 40106, so an index into the
// buttons cannot be had by subtracting one base id.
inline constexpr int IDC_TOURN_GOTO = 11704;
inline constexpr int IDC_TOURN_REGISTER = 11705;
inline constexpr int IDC_TOURN_LOBBY = 11706;
// From here to IDC_TOURN_INFO the ids run without a gap, 11707 to 11717: eleven values, matching
// the dialog's LabelCount and the range its Label accepts.
inline constexpr int IDC_TOURN_CAP_TABLES = 11707;
inline constexpr int IDC_TOURN_CAP_ONLINE = 11708;
inline constexpr int IDC_TOURN_CAP_SEATED = 11709;
inline constexpr int IDC_TOURN_CAP_TIME = 11710;
inline constexpr int IDC_TOURN_TABLES = 11711;
inline constexpr int IDC_TOURN_ONLINE = 11712;
inline constexpr int IDC_TOURN_SEATED = 11713;
inline constexpr int IDC_TOURN_TIME = 11714;
inline constexpr int IDC_TOURN_CAP_RESULTS = 11715;
inline constexpr int IDC_TOURN_RESULTS_TITLE = 11716;
inline constexpr int IDC_TOURN_INFO = 11717;
inline constexpr int IDC_TOURN_UNREGISTER = 11718;
inline constexpr int IDC_TOURN_TAKE_SEAT = 11719;
inline constexpr int IDC_TOURN_CAPTION = 11720;
inline constexpr int ID_TOURN_CASHIER = 40106;

// Timers of the window.
inline constexpr int IDT_TOURNAMENT_REFRESH = 1;
inline constexpr int IDT_TOURNAMENT_DETAILS = 2;
inline constexpr int IDT_TOURNAMENT_PLAYER_TABLES = 3;
inline constexpr int IDT_TOURNAMENT_CLOCK = 4;

// Message types the window sends and handles.
namespace TournamentMessage {
// The namespace keeps short names such as Result and Login apart from like-named members. The list
// is not sorted by value: 4 and 5 close it.
inline constexpr int Result = 1;
inline constexpr int SelectTable = 9;
inline constexpr int GetTableState = 14;
inline constexpr int TournamentConfirm = 21;
inline constexpr int GameState = 22;
inline constexpr int TableState = 23;
inline constexpr int TournamentClosed = 29;
inline constexpr int TournamentInvite = 30;
inline constexpr int TournamentSeatedDown = 31;
inline constexpr int NotifyFromServer = 32;
inline constexpr int GoToTable = 34;
inline constexpr int RegisterInTournament = 45;
inline constexpr int UnregisterInTournament = 46;
inline constexpr int GetTournamentServer = 47;
inline constexpr int GetLobbyTournamentInfo = 48;
inline constexpr int TournamentStarted = 55;
inline constexpr int TournamentServer = 56;
inline constexpr int LobbyTournamentInfo = 57;
inline constexpr int TableClosed = 62;
inline constexpr int ServerDown = 89;
inline constexpr int GetPlayerTables = 133;
inline constexpr int PlayerTables = 134;
inline constexpr int Login = 4;
inline constexpr int Logout = 5;
} // namespace TournamentMessage

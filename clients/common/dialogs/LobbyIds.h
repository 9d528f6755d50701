/*
 * Fixes the numbers by which the lobby's menu, enable rules and messages refer to the same thing.
 * The enable rules key commands and controls together in one map, so a number may not be used
 * twice across those two groups. Two values are taken: the menu builder reads id 0 as a separator,
 * and -1 stands for the tab groups.
 */
#pragma once

// The lobby's control, command and timer ids, which other windows and the
// lobby's own messages see.

// Controls of dialog 801.
inline constexpr int IDC_TABLES_LIST = 10802;
inline constexpr int IDC_TABLE_NAME = 10803;
inline constexpr int IDC_DETAILS_LIST = 10804;
inline constexpr int IDC_NOTHING = 10806;
inline constexpr int IDC_OPEN_SELECTED = 10808;
inline constexpr int IDC_STATUS_BAR = 10809;
inline constexpr int IDC_WAIT_LIST = 10810;
inline constexpr int IDC_TABLE_INFO = 10811;
inline constexpr int IDC_CAP_TABLES = 10812;
inline constexpr int IDC_CAP_ONLINE = 10813;
inline constexpr int IDC_CAP_SEATED = 10814;
inline constexpr int IDC_CAP_TIME = 10815;
inline constexpr int IDC_TABLES = 10816;
inline constexpr int IDC_ONLINE = 10817;
inline constexpr int IDC_SEATED = 10818;
inline constexpr int IDC_TIME = 10819;
inline constexpr int IDC_HIDE_FULL = 10822;
inline constexpr int IDC_SHOW_REGISTERING = 10823;
// The numbers up to 10828, just below the scheduled tab, follow from this one without names of
// their own.
inline constexpr int IDC_FIRST_GAME_TAB = 10824; // hold'em; then omaha .. stud hi/lo
inline constexpr int IDC_SCHEDULED_TAB = 10829;
inline constexpr int IDC_SIT_N_GO_TAB = 10830;
inline constexpr int IDC_PLAY_MONEY_TAB = 10831;
inline constexpr int IDC_REAL_MONEY_TAB = 10832;
inline constexpr int IDC_ALL_MONEY_TAB = 10833;

// Commands of menu 851 and the form buttons.
inline constexpr int ID_EXIT = 8;
inline constexpr int ID_LOGIN = 40101;
inline constexpr int ID_NEW_ACCOUNT = 40103;
// One of the four commands that the menu makes checkable; a further one also has to be entered in
// CheckableCommands.
inline constexpr int ID_ANIMATION = 40104;
inline constexpr int ID_SOUND = 40105;
inline constexpr int ID_CASHIER = 40106;
inline constexpr int ID_DEPOSIT = 40107;
inline constexpr int ID_CREATE_TABLE = 40108;
inline constexpr int ID_CHANGE_PASSWORD = 40109;
inline constexpr int ID_CHANGE_ADDRESS = 40110;
inline constexpr int ID_CHANGE_EMAIL = 40111;
inline constexpr int ID_LOGOUT = 40112;
inline constexpr int ID_DISPLAY_BET_AMOUNTS = 40113;
inline constexpr int ID_MUCK_LOSING_HAND = 40114;
inline constexpr int ID_GAME_HISTORY = 40116;
// Still fits the 16 bits that WM_COMMAND has for an id in its low word.
inline constexpr int ID_APP_ABOUT = 57664;

// Timers of the lobby window.
inline constexpr int IDT_TABLE_DETAILS = 2000;
inline constexpr int IDT_LIST_REFRESH = 2001;
inline constexpr int IDT_STATUS_CLOCK = 2002;
inline constexpr int IDT_EXIT_WAIT = 2003;

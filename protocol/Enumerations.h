/*
 * Gives the protocol's codes scoped types over int, so a raw code converts only by an explicit
 * cast and codes of different types cannot be mixed. Most types use character codes, the others
 * plain numbers. A code has meaning only together with its type: 'P' is TournamentPrize,
 * PlayMoney, OmahaHL and PotLimit in turn.
 */
#pragma once

// The enumerations that travel on the wire, with their codes. Each has one
// text converter (protocol/TextConverter.h).

enum class MoneyTransactionType : int {
    ToTable = 'T',
    FromTable = 'F',
    UnclaimedMoney = 'H',
    InternalDeposit = 'I',
    InternalDepositRev = 'J',
    Deposit = 'D',
    Withdrawal = 'W',
    TournamentByeIn = 'B',
    TournamentByeInRev = 'C',
    TournamentEntryFee = 'E',
    TournamentEntryFeeRev = 'G',
    TournamentRebuy = 'R',
    TournamentPrize = 'P',
    AffiliatePayment = 'A',
    ToPlayer = 'O',
    FromPlayer = 'M',
    Rake = 'K',
    ConvertOut = 'U',
    ConvertIn = 'N',
    ConvertRake = 'V',
};

enum class MoneyType : int {
    PlayMoney = 'P',
    RealMoney = 'R',
};

// Unlike the letter codes, these run without a gap from 0 to 15.
enum class PlayerAction : int {
    None = 0,
    Fold = 1,
    Check = 2,
    Call = 3,
    Ante = 4,
    BringIn = 5,
    SmallBlind = 6,
    BigBlind = 7,
    Bet = 8,
    Raise = 9,
    ShowCards = 10,
    Muck = 11,
    Wait = 12,
    SitOut = 13,
    WaitBB = 14,
    HideWinning = 15,
};

// The same five letters stand in GameLetter (protocol/GameRules.h), which CGameRules tests, so a
// change here must be made there too.
enum class GameType : int {
    Holdem = 'H',
    Omaha = 'O',
    OmahaHL = 'P',
    Stud = 'S',
    StudHL = 'T',
};

enum class GameSpeed : int {
    VeryFast = 2,
    Fast = 3,
    Normal = 5,
    Slow = 8,
    VerySlow = 12,
};

enum class TournamentState : int {
    Announced = 'A',
    Registering = 'G',
    Seating = 'S',
    Running = 'R',
    Cancelled = 'C',
    Done = 'D',
};

enum class TournamentType : int {
    Scheduled = 'S',
    SitAndGo = 'G',
};

// LimitLetter in protocol/GameRules.h repeats these letters.
enum class PotType : int {
    Fixed = 'F',
    PotLimit = 'P',
    Unlimited = 'U',
};

// Last is one above Security, the highest code before it, and has to move when a code is added.
enum class ConfigFileType : int {
    None = 0,
    Config = 1,
    Converters = 2,
    Errors = 3,
    Messages = 4,
    Rules = 5,
    Security = 6,
    Last = 7,
};

enum class AnimationType : int {
    None = 0,
    CardToPlayer = 1,
    CardToTable = 2,
    BetsToPot = 3,
    ChangeBet = 4,
    ChangeDealer = 5,
    ChangeActive = 6,
    PotToPlayer = 7,
    PotToRake = 8,
    PlayerAction = 9,
    PlayerWin = 10,
};

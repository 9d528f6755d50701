// The process-wide objects of the protocol library. Their rows
// (protocol/StartupOrder.h) fix where they stand among those of the other
// libraries; they are destroyed in reverse. Each is usable as soon as it is
// built; none reads another while it is built.
#include "protocol/Constants.h"
#include "protocol/MessageCatalogue.h"
#include "protocol/MessageFactory.h"
#include "protocol/StartupJournal.h"
#include "protocol/TextConverter.h"

CMessageFactory TheMessageFactory PKR_STARTUP_ROW(MessageFactory)(RegisterMessageCatalogue);
PKR_STARTUP_NOTE(MessageFactory);

const std::string ClientVersionText PKR_STARTUP_ROW(ClientVersionText) = "1.4.2006-12-08";
PKR_STARTUP_NOTE(ClientVersionText);

// In this order, the first built and the last destroyed.
CTextConverter<MoneyTransactionType>
    TheMoneyTransactionTypeConverter PKR_STARTUP_ROW(TextConverters)("MoneyTransactionType");
CTextConverter<MoneyType> TheMoneyTypeConverter PKR_STARTUP_ROW(TextConverters)("MoneyType");
CTextConverter<PlayerAction>
    ThePlayerActionConverter PKR_STARTUP_ROW(TextConverters)("PlayerAction");
CTextConverter<GameType> TheGameTypeConverter PKR_STARTUP_ROW(TextConverters)("GameType");
CTextConverter<GameSpeed> TheGameSpeedConverter PKR_STARTUP_ROW(TextConverters)("GameSpeed");
CTextConverter<TournamentState>
    TheTournamentStateConverter PKR_STARTUP_ROW(TextConverters)("TournamentState");
CTextConverter<TournamentType>
    TheTournamentTypeConverter PKR_STARTUP_ROW(TextConverters)("TournamentType");
CTextConverter<PotType> ThePotTypeConverter PKR_STARTUP_ROW(TextConverters)("PotType");
CTextConverter<ConfigFileType>
    TheConfigFileTypeConverter PKR_STARTUP_ROW(TextConverters)("ConfigFileType");
CTextConverter<AnimationType>
    TheAnimationTypeConverter PKR_STARTUP_ROW(TextConverters)("AnimationType");
PKR_STARTUP_NOTE(TextConverters);

// The process-wide objects of the protocol library, built before main in the
// order they stand here and destroyed in reverse.
#include "protocol/MessageFactory.h"
#include "protocol/TextConverter.h"

CMessageFactory TheMessageFactory;

CTextConverter<MoneyTransactionType> TheMoneyTransactionTypeConverter("MoneyTransactionType");
CTextConverter<MoneyType> TheMoneyTypeConverter("MoneyType");
CTextConverter<PlayerAction> ThePlayerActionConverter("PlayerAction");
CTextConverter<GameType> TheGameTypeConverter("GameType");
CTextConverter<GameSpeed> TheGameSpeedConverter("GameSpeed");
CTextConverter<TournamentState> TheTournamentStateConverter("TournamentState");
CTextConverter<TournamentType> TheTournamentTypeConverter("TournamentType");
CTextConverter<PotType> ThePotTypeConverter("PotType");
CTextConverter<ConfigFileType> TheConfigFileTypeConverter("ConfigFileType");
CTextConverter<AnimationType> TheAnimationTypeConverter("AnimationType");

// The process-wide objects of the protocol library, built before main in the
// order they stand here and destroyed in reverse. Each is usable as soon as it
// is built; none reads another while it is built.
#include "protocol/Constants.h"
#include "protocol/MessageCatalogue.h"
#include "protocol/MessageFactory.h"
#include "protocol/TextConverter.h"

CMessageFactory TheMessageFactory(RegisterMessageCatalogue);

const std::string ClientVersionText = "1.4.2006-12-08";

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

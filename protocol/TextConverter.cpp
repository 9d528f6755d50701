/*
 * Supplies the built-in keys and texts for the protocol's coded values and lets an XML document
 * change texts. InitTextConverters builds one constant table per enumeration and hands each to its
 * global converter; LoadTextConvertersFromXml passes one XML root to the converters whose texts
 * may be changed. Record dumps such as those of CServerInfo and CTableInfoPermanent look codes up
 * in these converters and print the keys, so the tables have to be set before a dump can show
 * them.
 */
#include "protocol/TextConverter.h"

#include <cstddef>

namespace {

// Makes one table row from an enumerator of any of the enumerations. The code is stored as a plain
// int, so the row no longer knows which enumeration it came from.
template <class E> CTextConverterItem Item(E code, const char* key, const char* text) {
    return {static_cast<int>(code), key, text, "%1%"};
}

// N is deduced from the array, so a row added to a table is counted without a second edit. E comes
// from the converter alone: the compiler accepts a table handed to the wrong converter.
template <class E, std::size_t N>
void Fill(CTextConverter<E>& converter, const CTextConverterItem (&items)[N]) {
    converter.SetItems(items, N);
}

} // namespace

// Sets the items of all ten converters. A second call hands over the same arrays, since the static
// tables are built once.
void InitTextConverters() {
    // The tables are built at the first call and live until exit.
    using MTT = MoneyTransactionType;
    // The three Rev enumerators are the returns of the entry just above them, and their texts
    // begin with "Return".
    static const CTextConverterItem moneyTransactionTypes[] = {
        Item(MTT::ToTable, "mtt.to-table", "To Table"),
        Item(MTT::FromTable, "mtt.from-table", "From Table"),
        Item(MTT::UnclaimedMoney, "mtt.unclaimed-money", "Unclaimed money"),
        Item(MTT::InternalDeposit, "mtt.internal-deposit", "Internal Deposit"),
        Item(MTT::InternalDepositRev, "mtt.internal-deposit-rev", "Return Internal Deposit"),
        Item(MTT::Deposit, "mtt.deposit", "Deposit"),
        Item(MTT::Withdrawal, "mtt.withdrawal", "Withdrawal"),
        Item(MTT::TournamentByeIn, "mtt.tournament-bye-in", "Tournament Bye In"),
        Item(MTT::TournamentByeInRev, "mtt.tournament-bye-in-rev", "Return tournament Bye In"),
        Item(MTT::TournamentEntryFee, "mtt.tournament-entry-fee", "Tournament Entry Fee"),
        Item(MTT::TournamentEntryFeeRev, "mtt.tournament-entry-fee-rev",
             "Return tournament Entry Fee"),
        Item(MTT::TournamentRebuy, "mtt.tournament-rebuy", "Tournament Rebuy"),
        Item(MTT::TournamentPrize, "mtt.tournament-prize", "Tournament Prize"),
        Item(MTT::AffiliatePayment, "mtt.affiliate-payment", "Affiliate Payment"),
        Item(MTT::ToPlayer, "mtt.to-player", "To Player"),
        Item(MTT::FromPlayer, "mtt.from-player", "From Player"),
        Item(MTT::Rake, "mtt.rake", "Rake"),
        Item(MTT::ConvertOut, "mtt.convert-out", "Convert Out"),
        Item(MTT::ConvertIn, "mtt.convert-in", "Convert In"),
        Item(MTT::ConvertRake, "mtt.convert-rake", "Convert Rake"),
    };
    // A table record sends its money type as one signed byte and its dump prints the key from
    // here, as in "mt=mt.play-money".
    static const CTextConverterItem moneyTypes[] = {
        Item(MoneyType::PlayMoney, "mt.play-money", "Play Money"),
        Item(MoneyType::RealMoney, "mt.real-money", "Real Money"),
    };
    using PA = PlayerAction;
    static const CTextConverterItem playerActions[] = {
        Item(PA::None, "pa.none", "None"),
        Item(PA::Check, "pa.check", "Check"),
        Item(PA::Bet, "pa.bet", "Bet"),
        Item(PA::Fold, "pa.fold", "Fold"),
        Item(PA::Call, "pa.call", "Call"),
        Item(PA::Raise, "pa.raise", "Raise"),
        Item(PA::ShowCards, "pa.show-cards", "Show Cards"),
        Item(PA::Muck, "pa.muck", "Muck"),
        Item(PA::Ante, "pa.ante", "Ante"),
        Item(PA::HideWinning, "pa.hide-winning", "Hide Winning"),
        Item(PA::BringIn, "pa.bring-in", "Bring-In"),
        Item(PA::SmallBlind, "pa.small-blind", "Small Blind"),
        Item(PA::BigBlind, "pa.big-blind", "Big Blind"),
        Item(PA::Wait, "pa.wait", "Wait"),
        Item(PA::WaitBB, "pa.wait-bb", "Wait for BB"),
        Item(PA::SitOut, "pa.sit-out", "Sit Out"),
    };
    // These codes travel in server and table records as one signed byte, so a new code has to stay
    // within 127: 200 would be read back as -56 and no longer match its row.
    static const CTextConverterItem gameTypes[] = {
        Item(GameType::Holdem, "gt.holdem", "Hold'em"),
        Item(GameType::Omaha, "gt.omaha", "Omaha"),
        Item(GameType::OmahaHL, "gt.omaha-hl", "Omaha H/L"),
        Item(GameType::Stud, "gt.stud", "Stud"),
        Item(GameType::StudHL, "gt.stud-hl", "Stud H/L"),
    };
    // The speed of a table record travels as an unsigned byte, so these codes have to lie between
    // 0 and 255.
    static const CTextConverterItem gameSpeeds[] = {
        Item(GameSpeed::VeryFast, "gs.very-fast", "Very Fast"),
        Item(GameSpeed::Fast, "gs.fast", "Fast"),
        Item(GameSpeed::Normal, "gs.normal", "Normal"),
        Item(GameSpeed::Slow, "gs.slow", "Slow"),
        Item(GameSpeed::VerySlow, "gs.very-slow", "Very Slow"),
    };
    using TS = TournamentState;
    // Key and text are separate: Done has the key "ts.done" but reads "Completed", and Cancelled
    // is spelled with one l in its text only.
    static const CTextConverterItem tournamentStates[] = {
        Item(TS::Announced, "ts.announced", "Announced"),
        Item(TS::Registering, "ts.registering", "Registering"),
        Item(TS::Seating, "ts.seating", "Seating"),
        Item(TS::Running, "ts.running", "Running"),
        Item(TS::Cancelled, "ts.cancelled", "Canceled"),
        Item(TS::Done, "ts.done", "Completed"),
    };
    static const CTextConverterItem tournamentTypes[] = {
        Item(TournamentType::Scheduled, "tt.scheduled", "Scheduled"),
        Item(TournamentType::SitAndGo, "tt.sit-and-go", "Sit&Go"),
    };
    // The texts are short forms, while a table dump shows the keys: a fixed-limit table prints
    // "potType=pt.fixed", not "F".
    static const CTextConverterItem potTypes[] = {
        Item(PotType::Fixed, "pt.fixed", "F"),
        Item(PotType::PotLimit, "pt.pot-limit", "PL"),
        Item(PotType::Unlimited, "pt.unlimited", "NL"),
    };
    using CF = ConfigFileType;
    // None and Last have rows as well, so the table holds eight items for six kinds of file.
    static const CTextConverterItem configFileTypes[] = {
        Item(CF::None, "cf.none", "None"),
        Item(CF::Config, "cf.config", "Main Configuration"),
        Item(CF::Converters, "cf.converters", "Text Converters"),
        Item(CF::Errors, "cf.errors", "Error Messages"),
        Item(CF::Messages, "cf.messages", "Information Messages"),
        Item(CF::Rules, "cf.rules", "Rules"),
        Item(CF::Security, "cf.security", "Access rights"),
        Item(CF::Last, "cf.last", "Service Member - must not be converted!!!"),
    };
    using AT = AnimationType;
    // These texts can be changed only here, because LoadTextConvertersFromXml leaves this
    // converter out.
    static const CTextConverterItem animationTypes[] = {
        Item(AT::None, "at.none", "None"),
        Item(AT::CardToPlayer, "at.card-to-player", "Card to player"),
        Item(AT::CardToTable, "at.card-to-table", "Card to table"),
        Item(AT::BetsToPot, "at.bets-to-pot", "Bets to pot"),
        Item(AT::ChangeBet, "at.change-bet", "Change bet"),
        Item(AT::ChangeDealer, "at.change-dealer", "Change dealer"),
        Item(AT::ChangeActive, "at.change-active", "Change active"),
        Item(AT::PotToPlayer, "at.pot-to-player", "Pot to player"),
        Item(AT::PotToRake, "at.pot-to-rake", "Pot to rake"),
        Item(AT::PlayerAction, "at.player-action", "Player action"),
        Item(AT::PlayerWin, "at.player-win", "Player won"),
    };

    // Each line pairs a converter with its table by hand. A new table needs a line here, and
    // another in LoadTextConvertersFromXml if XML is to change its texts.
    Fill(TheMoneyTransactionTypeConverter, moneyTransactionTypes);
    Fill(TheMoneyTypeConverter, moneyTypes);
    Fill(ThePlayerActionConverter, playerActions);
    Fill(TheGameTypeConverter, gameTypes);
    Fill(TheGameSpeedConverter, gameSpeeds);
    Fill(TheTournamentStateConverter, tournamentStates);
    Fill(TheTournamentTypeConverter, tournamentTypes);
    Fill(ThePotTypeConverter, potTypes);
    Fill(TheConfigFileTypeConverter, configFileTypes);
    Fill(TheAnimationTypeConverter, animationTypes);
}

// Hands the same root to nine of the ten converters, so each has to find its own entries below it.
// Call it after InitTextConverters: run the other way round, the built-in tables would be handed
// to SetItems after the XML texts were loaded.
void LoadTextConvertersFromXml(pugi::xml_node root) {
    // The animation types always keep their built-in texts.
    TheMoneyTransactionTypeConverter.LoadFromXml(root);
    TheMoneyTypeConverter.LoadFromXml(root);
    ThePlayerActionConverter.LoadFromXml(root);
    TheGameTypeConverter.LoadFromXml(root);
    TheGameSpeedConverter.LoadFromXml(root);
    TheTournamentStateConverter.LoadFromXml(root);
    TheTournamentTypeConverter.LoadFromXml(root);
    ThePotTypeConverter.LoadFromXml(root);
    TheConfigFileTypeConverter.LoadFromXml(root);
}

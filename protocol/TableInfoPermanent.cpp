/*
 * Builds the part of a table dump that describes the fixed settings, showing coded fields by their
 * converter keys; the leading comma lets it follow BaseText.
 */
#include "protocol/TableInfoPermanent.h"

#include "protocol/Money.h"
#include "protocol/RecordText.h"
#include "protocol/TextConverter.h"

namespace Poker {

std::string CTableInfoPermanent::PermanentText() const {
    // Tests one bit of options: with options 5, protect and balance print true and permanent
    // prints false.
    const auto flag = [this](int bit) { return TheSerializer<bool>.Print((options & bit) != 0); };
    return ", type=" + TheGameTypeConverter.GetByValue(type).key + ", tour=" + UnsignedText(tour) +
           ", name=" + name + ", baseStake=" + FormatMoney(baseStake, mt) +
           ", potType=" + ThePotTypeConverter.GetByValue(potType).key +
           ", mt=" + TheMoneyTypeConverter.GetByValue(mt).key +
           ", speed=" + TheGameSpeedConverter.GetByValue(speed).key +
           ", seats=" + UnsignedText(seats) + ", protect=" + flag(ProtectOption) +
           ", permanent=" + flag(PermanentOption) + ", balance=" + flag(BalanceOption);
}

} // namespace Poker

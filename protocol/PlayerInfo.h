#pragma once

#include "protocol/Serializer.h"
#include "protocol/WireRecord.h"

#include <string>

namespace Poker {

// A player's account data.
class CPlayerInfo : public CWireRecord<CPlayerInfo> {
public:
    static constexpr const char* RecordTypeName = "CPlayerInfo";
    static constexpr const char* ListTypeName = "CPlayersInfo";

    int id = 0;
    std::string nick;
    std::string name;
    std::string familyName;
    std::string middleName;
    std::string city;
    std::string phoneNumber;
    bool chatDisabled = false;
    bool blocked = false;
    int upTime = 0;
    int avatar = -2;  // -2 none, -1 own picture, 0 and up a skin avatar
    int gender = ' '; // gender letter

    std::string ToString() const override;

    // The wire order differs from the declared order: the nick follows the names.
    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheSerializer<int>, self.id);
        visit(TheSerializer<std::string>, self.name);
        visit(TheSerializer<std::string>, self.familyName);
        visit(TheSerializer<std::string>, self.middleName);
        visit(TheSerializer<std::string>, self.nick);
        visit(TheSerializer<std::string>, self.city);
        visit(TheSerializer<std::string>, self.phoneNumber);
        visit(TheSerializer<bool>, self.chatDisabled);
        visit(TheSerializer<bool>, self.blocked);
        visit(TheSerializer<int>, self.upTime);
        visit(TheAsSerializer<int, char>, self.avatar);
        visit(TheAsSerializer<int, char>, self.gender);
    }
};

} // namespace Poker

#pragma once

#include "net/IdContainer.h"
#include "protocol/TableInfo.h"

#include <cstdint>
#include <string>

// A private table the player entered a password for during this run: a table
// record with only its id set, when the entry was made and last used, and
// the password. The additions take no part in the record's wire form or dump.
class CClientTableDataModel : public Poker::CTableInfo {
public:
    explicit CClientTableDataModel(int tableId);

    // Milliseconds since the process started; set when the entry is made,
    // the last-use time again whenever the password is read or written.
    std::int64_t creationTime = 0;
    std::int64_t updateTime = 0;
    std::int64_t lastUseTime = 0;
    std::string password; // empty: none
};

template <> struct CPrintableTypeName<CClientTableDataModel> {
    static constexpr const char* Text = "class CClientTableDataModel";
};

#pragma once

#include <nlohmann/json.hpp>

namespace Poker {
class CHolder;
}

namespace TestServer {

// Fills a record field, or a list field of records, from JSON by the
// records' member names: {"address": "127.0.0.1", "id": 3} for a record,
// an array of such objects for a list. Members left out keep the record's
// defaults. Known records: CServerInfo, CTableInfo, CTournamentInfo,
// CTournamentInfoEx, CPlayerInTournamentInfo. False when the holder is none of those; throws
// std::runtime_error for an unknown member or a value of the wrong kind.
bool SetRecordField(Poker::CHolder& holder, const nlohmann::json& value);

} // namespace TestServer

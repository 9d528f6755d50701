/*
 * Gives shared spellings to the keys used for looking up message fields by name. CMessage passes
 * such a key to its type, which finds the holder's index by exact text, so a constant's value has
 * to equal the name the field was registered with. A key the type lacks makes field access throw,
 * while HasField just answers false.
 */
#pragma once

// The field names that the code building and reading messages shares. Other
// names are written as literals where they are used.
namespace MessageFieldNames {

// CMessage::IsReplyTo looks up this same name as a literal, so changing the value here alone would
// separate the two.
inline constexpr const char* srcMsgId = "srcMsgId";
inline constexpr const char* resultCode = "resultCode";
inline constexpr const char* text = "text";
inline constexpr const char* tableId = "tableId";
inline constexpr const char* join = "join";
inline constexpr const char* action = "action";
inline constexpr const char* funds = "funds";
inline constexpr const char* gameState = "gameState";
// Lookups compare whole names, so this key and "event" below are different fields.
inline constexpr const char* events = "events";
inline constexpr const char* login = "login";
// CMessage::ToString masks this field by its text, using its own list in Message.cpp. A changed
// value has to be changed there too, or dumps would print the password.
inline constexpr const char* password = "password";
inline constexpr const char* seatIdx = "seatIdx";
inline constexpr const char* cash = "cash";
inline constexpr const char* tables = "tables";
inline constexpr const char* seats = "seats";
inline constexpr const char* waitList = "waitList";
inline constexpr const char* gameType = "gameType";
inline constexpr const char* ip = "ip";
inline constexpr const char* port = "port";
inline constexpr const char* nickName = "nickName";
inline constexpr const char* firstName = "firstName";
inline constexpr const char* familyName = "familyName";
inline constexpr const char* middleName = "middleName";
inline constexpr const char* country = "country";
inline constexpr const char* state = "state";
inline constexpr const char* zipCode = "zipCode";
inline constexpr const char* city = "city";
// Case counts in lookups: "email" would not find this field.
inline constexpr const char* eMail = "eMail";
inline constexpr const char* club = "club";
inline constexpr const char* address = "address";
inline constexpr const char* phoneNumber = "phoneNumber";
inline constexpr const char* gender = "gender";
inline constexpr const char* bonusCode = "bonusCode";
inline constexpr const char* referredBy = "referredBy";
inline constexpr const char* realCash = "realCash";
inline constexpr const char* playCash = "playCash";
inline constexpr const char* avatar = "avatar";
inline constexpr const char* info = "info";
// This name and newPassword are also on the masking list in Message.cpp, each as a separate entry,
// since a match on "password" does not cover them.
inline constexpr const char* oldPassword = "oldPassword";
inline constexpr const char* newPassword = "newPassword";
inline constexpr const char* playerId = "playerId";
inline constexpr const char* clockLimit = "clockLimit";
inline constexpr const char* pattern = "pattern";
inline constexpr const char* players = "players";
inline constexpr const char* serverId = "serverId";
inline constexpr const char* chatDisabled = "chatDisabled";
inline constexpr const char* upTime = "upTime";
inline constexpr const char* sessions = "sessions";
inline constexpr const char* gameId = "gameId";
inline constexpr const char* html = "html";
// The three tournament keys differ only in their endings but name separate fields; the accessor
// must also ask for the kind that field holds, or CMessage throws std::logic_error.
inline constexpr const char* tournament = "tournament";
inline constexpr const char* tournamentId = "tournamentId";
inline constexpr const char* tournaments = "tournaments";
inline constexpr const char* activeTables = "activeTables";
inline constexpr const char* activeTournaments = "activeTournaments";
inline constexpr const char* chatMessage = "chatMessage";
inline constexpr const char* tournamentType = "tournamentType";
inline constexpr const char* clientVersion = "clientVersion";
inline constexpr const char* convertersXML = "convertersXML";
inline constexpr const char* miniConfigXML = "miniConfigXML";
inline constexpr const char* message = "message";
inline constexpr const char* fileType = "fileType";
inline constexpr const char* fileText = "fileText";
inline constexpr const char* event = "event";
inline constexpr const char* tableName = "tableName";
inline constexpr const char* timeout = "timeout";
inline constexpr const char* serverUTCTime = "serverUTCTime";
inline constexpr const char* davUser = "davUser";
// Masked in dumps as well, through its own entry in Message.cpp.
inline constexpr const char* davPassword = "davPassword";

} // namespace MessageFieldNames

#include "net/ClientThisPlayerDataModel.h"

#include "protocol/Message.h"
#include "protocol/MessageFieldNames.h"

namespace {

// The text fields of "UserDetails" and where they go.
struct STextField {
    const char* field;
    std::string CClientThisPlayerDataModel::*member;
};
const STextField TextFields[] = {
    {MessageFieldNames::nickName, &CClientThisPlayerDataModel::nick},
    {MessageFieldNames::firstName, &CClientThisPlayerDataModel::name},
    {MessageFieldNames::familyName, &CClientThisPlayerDataModel::familyName},
    {MessageFieldNames::middleName, &CClientThisPlayerDataModel::middleName},
    {MessageFieldNames::city, &CClientThisPlayerDataModel::city},
    {MessageFieldNames::phoneNumber, &CClientThisPlayerDataModel::phoneNumber},
    {MessageFieldNames::club, &CClientThisPlayerDataModel::club},
};

} // namespace

// Read into a copy first: a message without one of the fields changes nothing.
void CClientThisPlayerDataModel::LoadUserDetails(const Poker::CMessage& message) {
    CClientThisPlayerDataModel details = *this;
    for (const STextField& text : TextFields)
        details.*text.member = message.GetString(text.field);
    details.avatar = message.GetInt(MessageFieldNames::avatar);
    details.gender = message.GetInt(MessageFieldNames::gender);
    *this = std::move(details);
}

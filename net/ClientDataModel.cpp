#include "net/ClientDataModel.h"

#include "protocol/DateTime.h"
#include "protocol/Numbers.h"

#include <ctime>

void CClientDataModel::SetServerTime(const std::string& serverUtcTime) {
    serverTimeOffset = std::chrono::seconds(SecondsBetween(utcNowAsString(), serverUtcTime));
}

std::string CClientDataModel::GetServerTimeText() const {
    const std::time_t serverNow =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() - serverTimeOffset);
    std::tm local{};
    localtime_r(&serverNow, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

std::string CClientDataModel::GetTablePassword(int tableId) {
    CClientTableDataModel* table = ClientActiveTables.Find(tableId);
    if (!table)
        return {};
    table->lastUseTime = ElapsedMilliseconds();
    return table->password;
}

void CClientDataModel::SetTablePassword(int tableId, const std::string& password) {
    CClientTableDataModel* table = ClientActiveTables.Find(tableId);
    if (!table)
        table = ClientActiveTables.Add(tableId, std::make_unique<CClientTableDataModel>(tableId));
    table->lastUseTime = ElapsedMilliseconds();
    table->password = password;
}

/*
 * Keeps the session's clock offset and table passwords, and gathers what a site page needs.
 * SetServerTime stores the offset once, and GetServerTimeText applies it to the local clock on
 * each call, so the shown time keeps running without further server messages.
 */
#include "net/ClientDataModel.h"

#include "net/ClientConfig.h"
#include "platform/core/ClientHelpers.h"
#include "platform/core/ShellHelpers.h"
#include "protocol/DateTime.h"
#include "protocol/Numbers.h"

#include <ctime>

void CClientDataModel::SetServerTime(const std::string& serverUtcTime) {
    serverTimeOffset = std::chrono::seconds(SecondsBetween(utcNowAsString(), serverUtcTime));
}

std::string CClientDataModel::GetServerTimeText() const {
    // With the local clock 5 seconds ahead the offset is 5, and subtracting it gives the server's
    // moment.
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
    // Reading a password counts as use too, so the entry's time moves here as it does in
    // SetTablePassword.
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

void CClientDataModel::OpenSitePage(const std::string& key, const std::string& settingsFile) const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC with daylight saving included: two hours east gives 7200
    // / 60 = 120, and zones west come out negative.
    const int zoneMinutes = static_cast<int>(local.tm_gmtoff / 60);
    Platform::OpenSitePage(settingsFile.empty() ? Platform::GetProgramDirectory() + "Client.ini"
                                                : settingsFile,
                           key, ClientConfig.sessionAuth, zoneMinutes);
}

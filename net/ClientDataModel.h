#pragma once

#include "net/ClientTableDataModel.h"
#include "net/ClientThisPlayerDataModel.h"
#include "net/IdContainer.h"
#include "net/ServerStats.h"

#include <chrono>
#include <string>

// What the client knows about the current session and more than one window
// needs: the logged-in player (the base), the lobby server's statistics, the
// passwords of private tables entered during this run, whether the login
// dialog has been shown, and the server clock's offset. Nothing of it is
// stored. User-interface thread only, so it takes no lock; connection threads
// never touch it.
class CClientDataModel : public CClientThisPlayerDataModel {
public:
    CClientDataModel() = default;
    CClientDataModel(const CClientDataModel&) = delete;
    CClientDataModel& operator=(const CClientDataModel&) = delete;

    // The server's UTC time as a server time text ("serverUTCTime" of
    // "ConfigureClient"). A text that does not read throws the date reader's
    // std::logic_error and keeps the offset.
    void SetServerTime(const std::string& serverUtcTime);
    // The server's time of day now, in the local time zone, "%H:%M:%S".
    std::string GetServerTimeText() const;
    // The remembered password of a table, or an empty text; never adds an entry.
    std::string GetTablePassword(int tableId);
    // An empty password forgets it; the entry stays.
    void SetTablePassword(int tableId, const std::string& password);
    // Opens the page of that [PokerSite] key of the settings file ("Client.ini"
    // next to the program when empty) with the newest session token, the
    // channel and the local time zone; it waits a moment under the wait cursor.
    void OpenSitePage(const std::string& key, const std::string& settingsFile = {}) const;

    CServerStats serverStats;
    CIdContainer<int, CClientTableDataModel> ClientActiveTables{"ClientActiveTables"};
    bool loginDialogShown = false;
    // The local UTC clock minus the server's, in whole seconds.
    std::chrono::seconds serverTimeOffset{0};
};

// The session data of the process, built before main.
extern CClientDataModel ClientDataModel;

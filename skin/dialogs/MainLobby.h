#pragma once

class CGameConnection;
namespace Poker {
class CMessage;
}

// What the windows below the lobby (the buy-in dialog, the tables) need of
// the program's one main lobby: its lobby-server connection and the last
// "UserDetails" it heard. The start-up sets it for the run and the lobby
// clears it as it goes; null before and after. User-interface thread only.
class IMainLobby {
public:
    virtual CGameConnection* GetLobbyConnection() const = 0;
    virtual const Poker::CMessage* GetLastUserDetails() const = 0;

    static IMainLobby* Get();
    static void Set(IMainLobby* lobby);

protected:
    IMainLobby() = default;
    ~IMainLobby() = default;
};

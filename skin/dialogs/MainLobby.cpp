/*
 * Holds the registered lobby as a plain pointer; Set overwrites it without deleting.
 */
#include "skin/dialogs/MainLobby.h"

namespace {
IMainLobby* TheMainLobby = nullptr;
}

IMainLobby* IMainLobby::Get() {
    return TheMainLobby;
}

void IMainLobby::Set(IMainLobby* lobby) {
    TheMainLobby = lobby;
}

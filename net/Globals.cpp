// The process-wide objects of the net library. Their rows
// (protocol/StartupOrder.h) fix where they stand among those of the other
// libraries; they are destroyed in reverse: the connection threads are waited
// for before anything they use goes, and each lock outlives what it guards.
#include "net/ClientConfig.h"
#include "net/ClientDataModel.h"
#include "net/ConnectionRegistry.h"
#include "net/DavServices.h"
#include "net/RunningThreads.h"
#include "net/SessionValues.h"
#include "protocol/StartupJournal.h"

CRunningThreads ConnectionThreads PKR_STARTUP_ROW(ConnectionThreads);
PKR_STARTUP_NOTE(ConnectionThreads);

CCriticalSection SessionValuesLock PKR_STARTUP_ROW(SessionValuesLock);
PKR_STARTUP_NOTE(SessionValuesLock);

CDavServices DavServices PKR_STARTUP_ROW(DavServices);
PKR_STARTUP_NOTE(DavServices);

CClientDataModel ClientDataModel PKR_STARTUP_ROW(ClientDataModel);
PKR_STARTUP_NOTE(ClientDataModel);

std::map<std::string, CGameConnection*> ConnectionRegistry PKR_STARTUP_ROW(ConnectionRegistry);
PKR_STARTUP_NOTE(ConnectionRegistry);

// Destroyed before the map it guards, once no thread is left to take it.
CCriticalSection ConnectionRegistryLock PKR_STARTUP_ROW(ConnectionRegistryLock);
PKR_STARTUP_NOTE(ConnectionRegistryLock);

CClientConfig ClientConfig PKR_STARTUP_ROW(ClientConfig);
PKR_STARTUP_NOTE(ClientConfig);

bool ReloginOnConnect = false;
std::string CurrentLogin PKR_STARTUP_ROW(SessionValues);
std::vector<std::uint8_t> RememberedPasswordBlob PKR_STARTUP_ROW(SessionValues);
PKR_STARTUP_NOTE(SessionValues);

// The process-wide objects of the net library, built before main in the order
// they stand here and destroyed in reverse: the connection threads are waited
// for before anything they use goes, and each lock outlives what it guards.
#include "net/ClientConfig.h"
#include "net/ClientDataModel.h"
#include "net/ConnectionRegistry.h"
#include "net/DavServices.h"
#include "net/RunningThreads.h"
#include "net/SessionValues.h"

CDavServices DavServices;
CClientDataModel ClientDataModel;

CCriticalSection ConnectionRegistryLock;
std::map<std::string, CGameConnection*> ConnectionRegistry;

CClientConfig ClientConfig;

CCriticalSection SessionValuesLock;
bool ReloginOnConnect = false;
std::string CurrentLogin;
std::vector<std::uint8_t> RememberedPasswordBlob;

CRunningThreads ConnectionThreads;

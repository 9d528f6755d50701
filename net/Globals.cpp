// The process-wide objects of the net library, built before main in the order
// they stand here and destroyed in reverse: the connection threads are waited
// for before anything they use goes.
#include "net/ClientConfig.h"
#include "net/ClientDataModel.h"
#include "net/ConnectionRegistry.h"
#include "net/RunningThreads.h"
#include "net/SessionValues.h"

CClientConfig ClientConfig;
CClientDataModel ClientDataModel;

CCriticalSection SessionValuesLock;
bool ReloginOnConnect = false;
std::string CurrentLogin;
std::vector<std::uint8_t> RememberedPasswordBlob;

CCriticalSection ConnectionRegistryLock;
std::map<std::string, CGameConnection*> ConnectionRegistry;

CRunningThreads ConnectionThreads;

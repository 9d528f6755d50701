// The process-wide objects of the net library, built before main in the order
// they stand here and destroyed in reverse.
#include "net/ClientConfig.h"
#include "net/DavServices.h"

CDavServices DavServices;
CClientConfig ClientConfig;

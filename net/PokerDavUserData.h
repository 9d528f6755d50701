#pragma once

#include "net/DavUserData.h"

// The base of the client's own kinds of request data.
class CPokerDavUserData : public CDavUserData {};

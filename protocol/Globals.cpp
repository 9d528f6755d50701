// The process-wide objects of the protocol library, built before main in the
// order they stand here and destroyed in reverse.
#include "protocol/MessageFactory.h"

CMessageFactory TheMessageFactory;

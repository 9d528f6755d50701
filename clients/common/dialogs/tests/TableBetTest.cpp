#include "clients/common/dialogs/tests/TableWindowFixture.h"

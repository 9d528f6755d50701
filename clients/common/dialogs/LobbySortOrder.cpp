/*
 * Holds the one sort order that all row comparators share.
 */
#include "clients/common/dialogs/LobbySortOrder.h"

LobbySortOrder TheLobbySortOrder;

/*
 * Stamps a new entry from one clock reading, so its three times start equal.
 */
#include "net/ClientTableDataModel.h"

#include "protocol/Numbers.h"

CClientTableDataModel::CClientTableDataModel(int tableId) {
    id = tableId;
    creationTime = updateTime = lastUseTime = ElapsedMilliseconds();
}

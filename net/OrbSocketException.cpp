/*
 * Builds exceptions from a socket code, a string id or errno, looking the text up at construction;
 * FromLastError must run before another call changes errno.
 */
#include "net/OrbSocketException.h"

#include "net/SocketErrors.h"
#include "net/StringTable.h"

#include <cerrno>

COrbSocketException::COrbSocketException(int code)
    : COrbBaseException(SocketErrorText(code), code) {}

COrbSocketException::COrbSocketException(int stringId, int code)
    : COrbBaseException(StringTableText(stringId), code) {}

COrbSocketException COrbSocketException::FromLastError() {
    return FromErrno(errno);
}

COrbSocketException COrbSocketException::FromErrno(int err) {
    return COrbSocketException(SocketErrorFromErrno(err));
}

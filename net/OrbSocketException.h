#pragma once

#include "net/OrbBaseException.h"

#include <string>

// Every failure of the socket layer. The code is a Winsock-numbered socket
// error (net/SocketErrors.h), or -1 for a failure of the SSL library.
class COrbSocketException : public COrbBaseException {
public:
    // Code -1 and the text as given (the SSL library's error texts).
    explicit COrbSocketException(std::string text) : COrbBaseException(std::move(text)) {}
    // The code and the system's message for it.
    explicit COrbSocketException(int code);
    // The code and the string-table text of stringId.
    COrbSocketException(int stringId, int code);

    // The calling thread's last socket error (errno).
    static COrbSocketException FromLastError();
    static COrbSocketException FromErrno(int err);
};

#pragma once

#include "net/OrbSocket.h"

#include <string>

// The socket with the operations that involve its SSL session.
class COrbSslSocket : public COrbSocket {
public:
    // When there is a socket: ends the SSL session (sends its close notice),
    // closes the socket, then the events' OnClose.
    virtual void Disconnect();
    // The one-line texts of the peer certificate's subject and issuer names;
    // both are left as they are when there is no session or no certificate.
    virtual void GetPeerCertificateText(std::string& subject, std::string& issuer);
};

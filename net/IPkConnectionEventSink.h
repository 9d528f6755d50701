#pragma once

#include <string>

class CGameConnection;

namespace Poker {
class CMessage;
}

// What a server connection tells the objects attached to it. Attach and
// Detach run on the attaching thread; the five event operations run on the
// connection's own thread, with no lock held, so a sink may send, attach or
// detach from inside them. Once Detach has returned the connection calls the
// sink no more.
class IPkConnectionEventSink {
public:
    // Joins the connection's sink list under this cookie.
    virtual void Attach(CGameConnection* connection, int cookie) = 0;
    // Leaves the connection's sink list.
    virtual void Detach(CGameConnection* connection) = 0;
    // A connect attempt begins.
    virtual void OnConnecting(CGameConnection* connection) = 0;
    // The connect and the TLS handshake succeeded.
    virtual void OnConnected(CGameConnection* connection) = 0;
    // The socket was closed after a failure, or at the end.
    virtual void OnDisconnected(CGameConnection* connection) = 0;
    // A message was read; it belongs to the connection and is deleted when
    // the call returns, so a sink that keeps it keeps a clone.
    virtual void OnMessage(CGameConnection* connection, const Poker::CMessage& message) = 0;
    // A connect, write or read failed; the text is valid during the call.
    virtual void OnError(CGameConnection* connection, const std::string& text) = 0;
    virtual ~IPkConnectionEventSink() = default;
};

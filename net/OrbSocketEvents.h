#pragma once

#include <cstddef>
#include <cstdint>

class COrbSocket;
class CSocketAddress;

// What a socket reports to its owner. Every call comes on the thread that is
// using the socket; the empty defaults let an owner take only what it needs.
class COrbSocketEvents {
public:
    virtual ~COrbSocketEvents() = default;

    // After a successful connect (and SSL handshake).
    virtual void OnConnect(COrbSocket* /*socket*/, const CSocketAddress& /*address*/) {}
    // After Disconnect closed the socket.
    virtual void OnClose(COrbSocket* /*socket*/) {}
    // After a whole buffer was sent.
    virtual void OnSend(COrbSocket* /*socket*/, const char* /*buffer*/, std::size_t /*length*/) {}
    // After each receive.
    virtual void OnReceive(COrbSocket* /*socket*/, const char* /*buffer*/, std::size_t /*count*/) {}
    // After each empty poll slice of a wait; true ends the wait. This is how
    // another thread stops a waiting socket within one slice.
    virtual bool IsCancelled(COrbSocket* /*socket*/, std::int64_t /*elapsedUs*/,
                             std::int64_t /*timeoutUs*/) {
        return false;
    }
    // For an owner that drives the socket in a loop, once per turn. The
    // server connection needs no such hook and never calls it.
    virtual void OnTurn() {}
};

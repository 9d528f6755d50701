#pragma once

#include "protocol/Message.h"

#include <cstdint>
#include <memory>
#include <string>

class CGameConnection;

// What happened on a connection, in the order of the sink's event operations.
enum class ConnectionEventKind : int {
    None = -1,
    Connecting = 0,
    Connected = 1,
    Disconnected = 2,
    Message = 3,
    Error = 4,
};

// One event queued for a window. The record owns the window's clone of a
// message, so a record that is dropped, drained or left behind by a throwing
// handler frees it.
class CPkConnectionEvent {
public:
    ConnectionEventKind kind = ConnectionEventKind::None;
    // Tells the connections apart. A window handling the event may be
    // detached from it by now; it dereferences the pointer only while its
    // cookie map still holds the connection.
    CGameConnection* connection = nullptr;
    // The cookie the window is attached under; -1 when it is not attached.
    int cookie = -1;
    std::string text;                         // the error text for Error, empty otherwise
    std::unique_ptr<Poker::CMessage> message; // the window's own clone for Message
    // The event's place in its window's queue, from 1; 0 before it is queued.
    std::uint64_t sequence = 0;

    void DeleteMessage() { message.reset(); }
};

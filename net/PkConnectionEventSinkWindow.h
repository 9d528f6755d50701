#pragma once

#include "net/CriticalSectionLock.h"
#include "net/GameConnection.h"
#include "net/PkConnectionEvent.h"
#include "net/PkConnectionEventSink.h"
#include "platform/core/WindowHandle.h"
#include "platform/core/WindowMessages.h"
#include "platform/core/WindowMessaging.h"
#include "protocol/Message.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>

// The base of every window that talks to a server. Connection threads must not
// touch a window, so each event operation copies the event into the window's
// queue and posts WM_CONNECTION_EVENT; the window's thread takes one event per
// message (OnQueuedEvent, entered in T's message map) and hands it to
// T::OnConnectionEvent (CPkConnectionEvent&), oldest first.
//
// Threads: the event operations and PushEvent run on connection threads;
// SetEventWindow, OnQueuedEvent, Attach, Detach and the destructor on the
// window's thread. The sink's one lock guards the queue, the cookie map and
// the window handle.
//
// T's handler may throw: the exception is dropped and the event's message
// freed. It must not keep a pointer to the event's message; it may take the
// message out of the record to keep it.
//
// A window leaves its connections before it is destroyed (when it closes, or
// first in its own destructor with DetachAll): connection threads call its
// virtual operations until then. This destructor detaches again before it
// drains the queue, so no push ever meets a freed queue.
template <class T> class CPkConnectionEventSinkWindow : public CPkConnectionEventSink {
public:
    CPkConnectionEventSinkWindow() = default;
    // Leaves every connection first, waiting for a call under way, so that no
    // connection thread pushes into the queue while it is drained and freed.
    ~CPkConnectionEventSinkWindow() override {
        DetachAll();
        CCriticalSectionLock lock(&SinkLock());
        m_events.clear();
    }

    // The handle that the events are posted to; set on the window's thread
    // once the window has it (before it attaches). Events queued before are
    // posted now.
    void SetEventWindow(Platform::WindowHandle window) {
        std::size_t waiting = 0;
        {
            CCriticalSectionLock lock(&SinkLock());
            m_window = window;
            waiting = m_events.size();
        }
        for (std::size_t i = 0; i < waiting; ++i)
            PostEvent();
    }
    Platform::WindowHandle EventWindow() {
        CCriticalSectionLock lock(&SinkLock());
        return m_window;
    }

    void OnConnecting(CGameConnection* connection) override {
        Queue(ConnectionEventKind::Connecting, connection);
    }
    void OnConnected(CGameConnection* connection) override {
        Queue(ConnectionEventKind::Connected, connection);
    }
    void OnDisconnected(CGameConnection* connection) override {
        Queue(ConnectionEventKind::Disconnected, connection);
    }
    void OnMessage(CGameConnection* connection, const Poker::CMessage& message) override {
        Queue(ConnectionEventKind::Message, connection, message.Clone());
    }
    void OnError(CGameConnection* connection, const std::string& text) override {
        Queue(ConnectionEventKind::Error, connection, nullptr, text);
    }

    // Appends a record under the lock; returns its place in the queue.
    std::uint64_t PushEvent(ConnectionEventKind kind, CGameConnection* connection, int cookie,
                            std::unique_ptr<Poker::CMessage> message, std::string text) {
        CPkConnectionEvent event;
        event.kind = kind;
        event.connection = connection;
        event.cookie = cookie;
        event.message = std::move(message);
        event.text = std::move(text);
        return PushEvent(std::move(event));
    }
    // Appends a record the caller built (a sink forwarding events into this
    // window's queue); the caller then posts with PostEvent.
    std::uint64_t PushEvent(CPkConnectionEvent event) {
        CCriticalSectionLock lock(&SinkLock());
        event.sequence = ++m_lastSequence;
        m_events.push_back(std::move(event));
        return m_lastSequence;
    }
    // Moves the oldest record out; false when the queue is empty.
    bool PopEvent(CPkConnectionEvent& out) {
        CCriticalSectionLock lock(&SinkLock());
        if (m_events.empty())
            return false;
        out = std::move(m_events.front());
        m_events.pop_front();
        return true;
    }
    // The events still waiting for the window.
    std::size_t QueuedEventCount() {
        CCriticalSectionLock lock(&SinkLock());
        return m_events.size();
    }
    // Tells the window that one more event is queued for it.
    void PostEvent() { Platform::PostMessage(EventWindow(), Platform::WM_CONNECTION_EVENT); }

    // The handler of WM_CONNECTION_EVENT. A posted message (wParam 0) takes
    // the oldest event. A hand-over (wParam the sequence of the event it
    // queued) takes every event up to and including that one, so that the
    // window has acted on it before the connection thread reads on; the
    // posted messages of those events later find the queue shorter.
    Platform::LRESULT OnQueuedEvent(Platform::WPARAM upTo, Platform::LPARAM) {
        CPkConnectionEvent event;
        while (PopEvent(event)) {
            const std::uint64_t sequence = event.sequence;
            Handle(event);
            if (upTo == 0 || sequence >= upTo)
                break;
        }
        return 0;
    }

protected:
    // For an OnMessage override (the lobbies' "GoToTable"): queues the message
    // like OnMessage, then sends WM_CONNECTION_EVENT, so that the connection
    // thread waits until the window has handled every event up to this one.
    // A window that is gone, or goes while the send waits, ends the wait at once.
    void SendMessageEvent(CGameConnection* connection, const Poker::CMessage& message) {
        const std::uint64_t sequence = PushEvent(ConnectionEventKind::Message, connection,
                                                 GetCookie(connection), message.Clone(), {});
        const Platform::WindowHandle window = EventWindow();
        // From here on nothing of this object is touched: the window's thread
        // may detach and destroy it while the send waits.
        connection->HandOver([window, sequence] {
            Platform::SendMessage(window, Platform::WM_CONNECTION_EVENT, sequence, 0);
        });
    }

private:
    void Queue(ConnectionEventKind kind, CGameConnection* connection,
               std::unique_ptr<Poker::CMessage> message = nullptr, std::string text = {}) {
        PushEvent(kind, connection, GetCookie(connection), std::move(message), std::move(text));
        PostEvent();
    }

    void Handle(CPkConnectionEvent& event) {
        try {
            static_cast<T*>(this)->OnConnectionEvent(event);
        } catch (...) {
        }
        event.DeleteMessage();
    }

    std::deque<CPkConnectionEvent> m_events; // oldest first
    std::uint64_t m_lastSequence = 0;
    Platform::WindowHandle m_window;
};

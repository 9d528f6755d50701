#pragma once

#include "net/PkConnectionEventSinkWindow.h"
#include "platform/core/IMessageTarget.h"
#include "platform/core/WindowRegistration.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// A headless window on the creating thread's message loop: it records every
// event it handles, and hands the message types it is given over by send, as
// the lobbies do with "GoToTable".
class CTestSinkWindow : public CPkConnectionEventSinkWindow<CTestSinkWindow>,
                        public Platform::IMessageTarget {
public:
    struct SHandled {
        ConnectionEventKind kind;
        int cookie;
        std::string what; // a message's type name, else empty
        std::string text; // an error text, or a message's "text" field
    };
    using Handler = std::function<void(CPkConnectionEvent&)>;

    explicit CTestSinkWindow(Handler handler = {}, std::vector<int> handOverTypes = {})
        : m_handler(std::move(handler)), m_handOverTypes(std::move(handOverTypes)) {
        SetEventWindow(m_registration.Handle());
    }
    // It overrides OnMessage, so it leaves its connections before it goes.
    ~CTestSinkWindow() override { DetachAll(); }

    Platform::LRESULT OnWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                      Platform::LPARAM lParam) override {
        if (message == Platform::WM_CONNECTION_EVENT)
            return OnQueuedEvent(wParam, lParam);
        return 0;
    }

    void OnMessage(CGameConnection* connection, const Poker::CMessage& message) override {
        if (std::count(m_handOverTypes.begin(), m_handOverTypes.end(), message.TypeId()))
            SendMessageEvent(connection, message);
        else
            CPkConnectionEventSinkWindow::OnMessage(connection, message);
    }

    void OnConnectionEvent(CPkConnectionEvent& event) {
        SHandled handled{event.kind, event.cookie, {}, event.text};
        if (event.message) {
            handled.what = event.message->Type().Name();
            if (event.message->HasField("text"))
                handled.text = event.message->GetString("text");
        }
        m_handled.push_back(handled);
        if (m_handler)
            m_handler(event);
    }

    // Window thread only.
    const std::vector<SHandled>& Handled() const { return m_handled; }
    bool HasHandled(const std::string& text) const {
        return std::any_of(m_handled.begin(), m_handled.end(),
                           [&](const SHandled& h) { return h.text == text || h.what == text; });
    }
    // The window is gone for post and send from here on.
    void Close() { m_registration.Release(); }

private:
    Handler m_handler;
    std::vector<int> m_handOverTypes;
    Platform::CWindowRegistration m_registration{*this};
    std::vector<SHandled> m_handled;
};

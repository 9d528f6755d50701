/*
 * Carries one send between threads: Serve runs the handler on the window's thread, and Finish
 * stores the result and wakes the sender's queue.
 */
#include "platform/core/SentMessage.h"

#include "platform/core/ThreadMessageQueue.h"
#include "platform/core/WindowSlot.h"

namespace Platform {

CSentMessage::CSentMessage(std::shared_ptr<CWindowSlot> window, UINT message, WPARAM wParam,
                           LPARAM lParam, std::shared_ptr<CThreadMessageQueue> sender)
    : m_window(std::move(window)), m_message(message), m_wParam(wParam), m_lParam(lParam),
      m_sender(std::move(sender)) {}

void CSentMessage::Serve() {
    if (!m_window->BeginServing(*this))
        return;
    // The destructor finishes the send on a normal return and on a throw alike; the result stays 0
    // if the handler set none.
    struct Answer {
        CSentMessage& sent;
        LRESULT result = 0;
        ~Answer() { sent.Finish(result); }
    } answer{*this};
    m_window->Deliver(m_message, m_wParam, m_lParam, answer.result);
}

void CSentMessage::Finish(LRESULT result) {
    m_result = result;
    // Stored after m_result and with release order, so a sender that sees IsFinished() true also
    // sees the result.
    m_finished.store(true, std::memory_order_release);
    m_sender->NotifyReply();
}

} // namespace Platform

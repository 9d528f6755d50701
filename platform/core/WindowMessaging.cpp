/*
 * Finds the window's slot by its handle and brings the message to the slot's thread. A post goes
 * into that thread's queue. A send calls the window directly when already on its thread; otherwise
 * it travels as a shared CSentMessage while the caller waits on its own queue.
 */
#include "platform/core/WindowMessaging.h"

#include "platform/core/SentMessage.h"
#include "platform/core/ThreadMessageQueue.h"
#include "platform/core/WindowRegistry.h"
#include "platform/core/WindowSlot.h"

namespace Platform {

bool PostMessage(WindowHandle window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto slot = CWindowRegistry::Instance().Find(window);
    if (!slot)
        return false;
    // Fetched first, because the next line moves slot into the message and leaves it null.
    auto queue = slot->Queue();
    return queue->Post(CPostedMessage{std::move(slot), message, wParam, lParam});
}

LRESULT SendMessage(WindowHandle window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto slot = CWindowRegistry::Instance().Find(window);
    if (!slot)
        return 0;
    if (slot->Queue()->IsOwnerThread()) {
        LRESULT result = 0;
        slot->Deliver(message, wParam, lParam, result);
        return result;
    }
    auto self = CThreadMessageQueue::Current();
    auto sent = std::make_shared<CSentMessage>(slot, message, wParam, lParam, self);
    // Listed with the window before it is queued, so that a window that goes before the handler
    // begins can release the waiting sender.
    if (!slot->AddPending(sent))
        return 0;
    // The window's thread has ended and nobody would answer, so the send is taken back instead of
    // waited for.
    if (!slot->Queue()->Send(sent)) {
        slot->Withdraw(*sent);
        return 0;
    }
    self->WaitForReply(*sent);
    return sent->Result();
}

bool IsWindow(WindowHandle window) {
    auto slot = CWindowRegistry::Instance().Find(window);
    return slot && slot->IsAlive();
}

void PostQuitMessage(int exitCode) {
    CThreadMessageQueue::Current()->Post(
        CPostedMessage{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0});
}

} // namespace Platform

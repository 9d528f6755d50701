#pragma once

#include "platform/core/WindowMessages.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace Platform {

class CSentMessage;
class CWindowSlot;
class IQueueWaker;

// A message posted to a window, or to the thread itself when window is null
// (the quit message).
struct CPostedMessage {
    std::shared_ptr<CWindowSlot> window;
    UINT message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The message queue of one thread: what was posted to its windows and what
// other threads are sending them, sent messages first. Every thread gets one
// on first use (a sending thread waits on its own queue, so that it can serve
// sends to its windows while it waits). Post and Send may be called from any
// thread; everything that takes messages out runs on the owning thread only.
// Shared ownership: the thread, its windows and the records of its pending
// sends hold it; the thread closes it when it ends.
class CThreadMessageQueue {
public:
    CThreadMessageQueue();
    ~CThreadMessageQueue();
    CThreadMessageQueue(const CThreadMessageQueue&) = delete;
    CThreadMessageQueue& operator=(const CThreadMessageQueue&) = delete;

    // The calling thread's queue, made on first use.
    static std::shared_ptr<CThreadMessageQueue> Current();

    bool IsOwnerThread() const { return std::this_thread::get_id() == m_owner; }
    // True once the owning thread has ended.
    bool IsClosed();

    // Any thread. False when the queue is closed (its thread has ended).
    bool Post(CPostedMessage message);
    bool Send(std::shared_ptr<CSentMessage> message);

    // Owning thread. The loop that serves this thread installs its waker
    // (null removes it); Wake runs under the queue's lock.
    void SetWaker(IQueueWaker* waker);

    // Owning thread: handles every sent message waiting now and those that
    // arrive meanwhile. True when it handled any.
    bool ServeSentMessages();
    // Owning thread: takes the oldest posted message.
    bool TakePosted(CPostedMessage& out);
    bool HasWork();
    // Owning thread: sleeps until something is queued or the time is up.
    void WaitForWork();
    bool WaitForWorkFor(std::chrono::milliseconds timeout);
    // Owning thread: sleeps until the send is answered or abandoned, handling
    // sends to this thread's windows meanwhile.
    void WaitForReply(const CSentMessage& sent);

    // Any thread: a send of this thread finished; wakes its wait.
    void NotifyReply();

    // Owning thread, when it ends: later posts and sends fail; queued posts
    // are dropped and queued sends released at once.
    void Close();

private:
    template <class T> bool Push(std::deque<T>& queue, T item);
    std::shared_ptr<CSentMessage> TakeSent();

    const std::thread::id m_owner;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<CPostedMessage> m_posted;
    std::deque<std::shared_ptr<CSentMessage>> m_sent;
    IQueueWaker* m_waker = nullptr;
    bool m_closed = false;
};

} // namespace Platform

/*
 * Keeps a thread's posted and sent messages in two queues under one mutex, with one condition
 * variable for both new work and replies to the thread's own sends. Post and Send enter through
 * Push; messages are taken out one at a time under the lock and handled after it is released, so a
 * handler can post and send in turn. Close, run as the thread ends, makes Push fail from then on
 * and withdraws the sends still queued.
 */
#include "platform/core/ThreadMessageQueue.h"

#include "platform/core/IQueueWaker.h"
#include "platform/core/SentMessage.h"
#include "platform/core/WindowSlot.h"

namespace Platform {

namespace {

// Holds the calling thread's queue and closes it when the thread ends, so that
// nobody waits for a thread that is gone.
struct CurrentQueue {
    std::shared_ptr<CThreadMessageQueue> queue;
    ~CurrentQueue() {
        if (queue)
            queue->Close();
    }
};

thread_local CurrentQueue t_current;

} // namespace

// The thread that makes the queue becomes its owner for good, which is why Current() makes it on
// the calling thread.
CThreadMessageQueue::CThreadMessageQueue() : m_owner(std::this_thread::get_id()) {}

CThreadMessageQueue::~CThreadMessageQueue() = default;

std::shared_ptr<CThreadMessageQueue> CThreadMessageQueue::Current() {
    if (!t_current.queue)
        t_current.queue = std::make_shared<CThreadMessageQueue>();
    return t_current.queue;
}

bool CThreadMessageQueue::IsClosed() {
    std::lock_guard lock(m_mutex);
    return m_closed;
}

template <class T> bool CThreadMessageQueue::Push(std::deque<T>& queue, T item) {
    std::lock_guard lock(m_mutex);
    // Checked under the lock that Close also takes, so nothing can slip in after Close has emptied
    // the queues and be left unanswered.
    if (m_closed)
        return false;
    queue.push_back(std::move(item));
    m_wake.notify_all();
    if (m_waker)
        m_waker->Wake();
    return true;
}

bool CThreadMessageQueue::Post(CPostedMessage message) {
    return Push(m_posted, std::move(message));
}

bool CThreadMessageQueue::Send(std::shared_ptr<CSentMessage> message) {
    return Push(m_sent, std::move(message));
}

void CThreadMessageQueue::SetWaker(IQueueWaker* waker) {
    std::lock_guard lock(m_mutex);
    m_waker = waker;
    // What was queued before the waker came woke nobody through it, so it is announced now.
    if (m_waker && (!m_posted.empty() || !m_sent.empty()))
        m_waker->Wake();
}

std::shared_ptr<CSentMessage> CThreadMessageQueue::TakeSent() {
    std::lock_guard lock(m_mutex);
    if (m_sent.empty())
        return nullptr;
    auto sent = std::move(m_sent.front());
    m_sent.pop_front();
    return sent;
}

bool CThreadMessageQueue::ServeSentMessages() {
    bool served = false;
    // The lock is free while Serve runs. A handler that sends to another thread may, in its own
    // WaitForReply, serve entries queued behind this one.
    while (auto sent = TakeSent()) {
        served = true;
        sent->Serve();
    }
    return served;
}

bool CThreadMessageQueue::TakePosted(CPostedMessage& out) {
    std::lock_guard lock(m_mutex);
    if (m_posted.empty())
        return false;
    out = std::move(m_posted.front());
    m_posted.pop_front();
    return true;
}

bool CThreadMessageQueue::HasWork() {
    std::lock_guard lock(m_mutex);
    return !m_posted.empty() || !m_sent.empty();
}

void CThreadMessageQueue::WaitForWork() {
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return !m_posted.empty() || !m_sent.empty(); });
}

bool CThreadMessageQueue::WaitForWorkFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_wake.wait_for(lock, timeout, [this] { return !m_posted.empty() || !m_sent.empty(); });
}

void CThreadMessageQueue::WaitForReply(const CSentMessage& sent) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // A posted message does not end this wait. It stays queued for the thread's loop, so only
        // sends are handled in the middle of a send.
        m_wake.wait(lock, [&] { return sent.IsFinished() || !m_sent.empty(); });
        if (sent.IsFinished())
            return;
        // Another thread sends to one of ours while we wait: answer it, or
        // two threads sending to each other would wait for ever.
        lock.unlock();
        // Unlocked for this call because TakeSent locks the same mutex, which is not recursive,
        // and handlers may queue to this thread.
        ServeSentMessages();
        lock.lock();
    }
}

void CThreadMessageQueue::NotifyReply() {
    // Taking the lock orders the finished flag before the waiter's check.
    { std::lock_guard lock(m_mutex); }
    m_wake.notify_all();
}

void CThreadMessageQueue::Close() {
    std::deque<std::shared_ptr<CSentMessage>> sent;
    std::deque<CPostedMessage> posted;
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_waker = nullptr;
        // Swapped out so that Withdraw and the destructors of the dropped entries run without the
        // mutex held.
        sent.swap(m_sent);
        posted.swap(m_posted);
    }
    for (auto& message : sent)
        message->Window()->Withdraw(*message);
}

} // namespace Platform

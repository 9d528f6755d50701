/*
 * Queues texts under a mutex and wakes one waiting taker for each text put.
 */
#include "TestMailbox.h"

#include <utility>

void CTestMailbox::Put(std::string text) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_texts.push_back(std::move(text));
    }
    m_arrived.notify_one();
}

std::optional<std::string> CTestMailbox::Take(std::chrono::milliseconds within) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate also catches texts put before the call, and ignores spurious wakeups.
    if (!m_arrived.wait_for(lock, within, [this] { return !m_texts.empty(); }))
        return std::nullopt;
    std::string text = std::move(m_texts.front());
    m_texts.pop_front();
    return text;
}

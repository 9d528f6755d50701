#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

// Texts handed from server handlers to the test thread.
class CTestMailbox {
public:
    void Put(std::string text);
    // The oldest text; empty optional when none arrives within the time.
    std::optional<std::string> Take(std::chrono::milliseconds within = std::chrono::seconds(5));

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<std::string> m_texts;
};

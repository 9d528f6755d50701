#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Poker {
class CMessage;
}

namespace TestServer {

// One frame that a client sent, as the server read it. Kept in memory for
// tests only; nothing of it is printed, so password fields stay as sent.
struct SReceivedMessage {
    int typeId = -1;      // -1 when the frame was too short to name one
    std::string typeName; // empty when the frame did not decode
    std::uint32_t messageId = 0;
    // Field values as text: ints in decimal, flags "true" or "false", texts
    // as they are, records and lists as their dump.
    std::map<std::string, std::string> fields;
    std::string error; // why the frame did not decode
};

// What happened on one accepted connection, in order.
struct SConnectionRecord {
    std::vector<SReceivedMessage> messages;
    bool closed = false;
    std::string endReason;

    std::vector<std::string> TypeNames() const;
};

SReceivedMessage DescribeMessage(const Poker::CMessage& message);

// The record of every connection of one server, in accept order. Written by
// the accept thread and the connection threads, read by tests from any
// thread; one lock guards it, and waiters sleep on its condition.
class CTrafficLog {
public:
    using Records = std::vector<SConnectionRecord>;

    std::size_t Open();
    void Add(std::size_t connection, SReceivedMessage message);
    void Close(std::size_t connection, std::string reason);

    Records Snapshot() const;
    std::size_t ConnectionCount() const;
    // Waits until done holds for the records or the time is up; tells which.
    // done runs under the lock and must not call back into the log.
    bool WaitUntil(const std::function<bool(const Records&)>& done,
                   std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex m_lock;
    mutable std::condition_variable m_changed;
    Records m_records;
};

} // namespace TestServer

/*
 * Turns decoded messages into text records and keeps them per connection for tests to inspect or
 * wait on. Open hands out an index that Add and Close take from then on; each of the three changes
 * the records under the lock and notifies, so that WaitUntil rechecks its condition.
 */
#include "tools/testserver/TrafficLog.h"

#include "protocol/Message.h"

namespace TestServer {

std::vector<std::string> SConnectionRecord::TypeNames() const {
    std::vector<std::string> names;
    // A frame without a type name appears by number: "?12" for typeId 12, "?-1" for one too short
    // to name a type.
    for (const auto& message : messages)
        names.push_back(message.typeName.empty() ? "?" + std::to_string(message.typeId)
                                                 : message.typeName);
    return names;
}

namespace {

std::string ValueText(const Poker::CHolder& holder) {
    if (const auto* number = dynamic_cast<const Poker::CVHolder<int>*>(&holder))
        return std::to_string(number->Get());
    if (const auto* flag = dynamic_cast<const Poker::CVHolder<bool>*>(&holder))
        return flag->Get() ? "true" : "false";
    if (const auto* text = dynamic_cast<const Poker::CVHolder<std::string>*>(&holder))
        return text->Get();
    return holder.ToString();
}

} // namespace

SReceivedMessage DescribeMessage(const Poker::CMessage& message) {
    SReceivedMessage received;
    received.typeId = message.TypeId();
    received.typeName = message.Type().Name();
    received.messageId = message.MessageId();
    for (const auto& field : message.Type().FieldDescriptors())
        received.fields[field->Name()] = ValueText(message.Field(field->Name()));
    return received;
}

std::size_t CTrafficLog::Open() {
    std::lock_guard lock(m_lock);
    m_records.emplace_back();
    m_changed.notify_all();
    // Records are appended and not removed, so the index stays valid; Add and Close throw
    // std::out_of_range for one beyond the list.
    return m_records.size() - 1;
}

void CTrafficLog::Add(std::size_t connection, SReceivedMessage message) {
    std::lock_guard lock(m_lock);
    m_records.at(connection).messages.push_back(std::move(message));
    m_changed.notify_all();
}

void CTrafficLog::Close(std::size_t connection, std::string reason) {
    std::lock_guard lock(m_lock);
    auto& record = m_records.at(connection);
    record.closed = true;
    record.endReason = std::move(reason);
    m_changed.notify_all();
}

CTrafficLog::Records CTrafficLog::Snapshot() const {
    std::lock_guard lock(m_lock);
    return m_records;
}

std::size_t CTrafficLog::ConnectionCount() const {
    std::lock_guard lock(m_lock);
    return m_records.size();
}

bool CTrafficLog::WaitUntil(const std::function<bool(const Records&)>& done,
                            std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_lock);
    // The condition is tested before the first sleep and once more at the timeout, so a change
    // made earlier is not missed; the lock is released while sleeping.
    return m_changed.wait_for(lock, timeout, [&] { return done(m_records); });
}

} // namespace TestServer

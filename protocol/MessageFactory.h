#pragma once

#include "protocol/Message.h"
#include "protocol/MessageType.h"

#include <atomic>
#include <cstdint>
#include <istream>
#include <memory>
#include <unordered_map>

namespace Poker {
class CSession;
}

// The registry of message types and the only place where messages come into
// being from a type id. The type map is read-only once built; the message-id
// counter is shared by every thread of the process.
class CMessageFactory {
public:
    CMessageFactory() = default;
    // Builds the factory and lets registerTypes fill it.
    explicit CMessageFactory(void (*registerTypes)(CMessageFactory&)) { registerTypes(*this); }
    CMessageFactory(const CMessageFactory&) = delete;
    CMessageFactory& operator=(const CMessageFactory&) = delete;

    void Register(std::unique_ptr<CMessageType> type);

    std::unique_ptr<Poker::CMessage> CreateMessage(Poker::CSession* session, int typeId);
    std::unique_ptr<Poker::CMessage> RestoreFromStream(Poker::CSession* session,
                                                       std::istream& is) const;

    const CMessageType* FindType(int typeId) const;
    const std::unordered_map<int, std::unique_ptr<CMessageType>>& Types() const { return m_types; }

    std::uint32_t LastMessageId() const { return m_counter.load(); }
    // For tests of the wrap-around.
    void SetLastMessageId(std::uint32_t id) { m_counter.store(id); }

private:
    std::uint32_t NextMessageId();

    std::unordered_map<int, std::unique_ptr<CMessageType>> m_types;
    std::atomic<std::uint32_t> m_counter{0};
};

extern CMessageFactory TheMessageFactory;

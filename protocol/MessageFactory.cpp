/*
 * Keeps the message types by id and builds messages from them. A new message takes the next id
 * from the shared counter, while a restored one gets its id from the stream and leaves the counter
 * alone. Types have to be registered before either path can find them; an unknown id throws.
 */
#include "protocol/MessageFactory.h"

#include "protocol/Serializer.h"

#include <stdexcept>

void CMessageFactory::Register(std::unique_ptr<CMessageType> type) {
    const int id = type->TypeId();
    if (m_types.count(id))
        throw std::logic_error("ERROR: Message type already exists!!!");
    m_types.emplace(id, std::move(type));
}

const CMessageType* CMessageFactory::FindType(int typeId) const {
    const auto it = m_types.find(typeId);
    return it == m_types.end() ? nullptr : it->second.get();
}

// Advancing and taking the new value is one atomic step; 0 never names a
// request, so it is skipped when the counter wraps.
std::uint32_t CMessageFactory::NextMessageId() {
    std::uint32_t current = m_counter.load();
    std::uint32_t next;
    do {
        next = current + 1;
        if (next == 0)
            next = 1;
    } while (!m_counter.compare_exchange_weak(current, next));
    return next;
}

std::unique_ptr<Poker::CMessage> CMessageFactory::CreateMessage(Poker::CSession* session,
                                                                int typeId) {
    const CMessageType* type = FindType(typeId);
    if (!type)
        throw std::logic_error("ERROR: Trying create message of unknown type");
    return std::make_unique<Poker::CMessage>(*type, session, NextMessageId());
}

std::unique_ptr<Poker::CMessage> CMessageFactory::RestoreFromStream(Poker::CSession* session,
                                                                    std::istream& is) const {
    // The id travels as 16 bits and is read back as signed, so bytes FF FF give -1.
    const auto typeId =
        static_cast<std::int16_t>(Poker::detail::ReadLittleEndian<std::uint16_t>(is));
    const CMessageType* type = FindType(typeId);
    if (!type)
        throw std::logic_error("ERROR: Trying restore from stream message of unknown type");
    auto message = std::make_unique<Poker::CMessage>(*type, session);
    message->Load(is);
    return message;
}

/*
 * Computes where each field's holder sits in a message's block, and creates and destroys the
 * holders there. The constructor fixes the offsets and the name index once; messages then rely on
 * both for their whole life.
 */
#include "protocol/MessageType.h"

#include <new>
#include <stdexcept>

CMessageType::CMessageType(int typeId, std::string name, Fields fields)
    : m_typeId(typeId), m_name(std::move(name)), m_fields(std::move(fields)) {
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        // With a repeated name emplace keeps the first index, so lookups by name reach the earlier
        // field.
        m_index.emplace(m_fields[i]->Name(), i);
        const std::size_t align = m_fields[i]->HolderAlign();
        // Rounds up to the holder's alignment: size 20 with alignment 8 gives 27 / 8 * 8 = 24.
        m_blockSize = (m_blockSize + align - 1) / align * align;
        m_offsets.push_back(m_blockSize);
        m_blockSize += m_fields[i]->HolderSize();
    }
}

bool CMessageType::HasField(std::string_view name) const {
    return m_index.find(name) != m_index.end();
}

std::size_t CMessageType::FieldIndex(std::string_view name) const {
    const auto it = m_index.find(name);
    if (it == m_index.end())
        throw std::logic_error("ERROR: unknown field: " + m_name + "." + std::string(name));
    return it->second;
}

std::string CMessageType::FieldName(std::size_t index) const {
    return m_fields.at(index)->Name();
}

void CMessageType::CreateHolders(void* block) const {
    auto* base = static_cast<std::byte*>(block);
    std::size_t made = 0;
    try {
        for (; made < m_fields.size(); ++made)
            m_fields[made]->ConstructHolder(base + m_offsets[made]);
    } catch (...) {
        // made is the index of the holder that failed, so the decrement starts at the last
        // finished one and destroys backwards.
        while (made-- > 0)
            std::launder(reinterpret_cast<Poker::CHolder*>(base + m_offsets[made]))->~CHolder();
        throw;
    }
}

void CMessageType::DestroyHolders(void* block) const {
    auto* base = static_cast<std::byte*>(block);
    for (std::size_t i = m_fields.size(); i-- > 0;)
        std::launder(reinterpret_cast<Poker::CHolder*>(base + m_offsets[i]))->~CHolder();
}

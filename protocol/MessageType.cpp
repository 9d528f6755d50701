#include "protocol/MessageType.h"

#include <stdexcept>

CMessageType::CMessageType(int typeId, std::string name, Fields fields)
    : m_typeId(typeId), m_name(std::move(name)), m_fields(std::move(fields)) {
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_index.emplace(m_fields[i]->Name(), i);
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

void CMessageType::CreateHolders(std::vector<std::unique_ptr<Poker::CHolder>>& holders) const {
    holders.reserve(holders.size() + m_fields.size());
    for (const auto& field : m_fields)
        holders.push_back(field->CreateHolder());
}

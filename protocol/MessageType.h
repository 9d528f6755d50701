#pragma once

#include "protocol/FieldDescriptor.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Poker {
class CMessage;
}

// One registered message type: its id, name and ordered fields. Owned by the
// message factory; read-only once built, so any thread may query it.
class CMessageType {
public:
    using Fields = std::vector<std::unique_ptr<Poker::CFieldDescriptor>>;

    CMessageType(int typeId, std::string name, Fields fields = {});

    int TypeId() const { return m_typeId; }
    const std::string& Name() const { return m_name; }
    const Fields& FieldDescriptors() const { return m_fields; }

    bool HasField(std::string_view name) const;
    std::size_t FieldIndex(std::string_view name) const;
    std::string FieldName(std::size_t index) const;

    // The holders of a message live in one block laid out by the type.
    std::size_t HolderBlockSize() const { return m_blockSize; }
    static constexpr std::size_t HolderBlockAlign = alignof(std::max_align_t);
    std::size_t HolderOffset(std::size_t index) const { return m_offsets[index]; }
    // Constructs every holder in a block of HolderBlockSize bytes; on failure
    // the holders made so far are destroyed again.
    void CreateHolders(void* block) const;
    void DestroyHolders(void* block) const;

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    int m_typeId;
    std::string m_name;
    Fields m_fields;
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> m_index;
    std::vector<std::size_t> m_offsets;
    std::size_t m_blockSize = 0;
};

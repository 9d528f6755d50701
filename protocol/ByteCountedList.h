#pragma once

#include "protocol/RecordWire.h"
#include "protocol/Serializer.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

namespace Poker {

// How a list is refilled on Load.
enum class ListLoad {
    // Resized to the count first: elements that stay are loaded in place.
    Resize,
    // Emptied, then each element read is inserted (a set drops repeats).
    Refill,
};

// A list with a one-byte count in front and each element in the form of an
// element serializer. Stateless once built, like the serializers.
template <class Container, class Element, ListLoad Mode> class CByteCountedList {
public:
    constexpr CByteCountedList(const Element& element, ByteCount count, const char* what)
        : m_element(element), m_count(count), m_what(what) {}

    void Save(std::ostream& os, const Container& items) const {
        SaveByteCount(os, items.size(), m_count, m_what);
        for (const auto& item : items)
            m_element.Save(os, item);
    }

    void Load(std::istream& is, Container& items) const {
        const std::size_t count = LoadByteCount(is, m_count);
        if constexpr (Mode == ListLoad::Resize) {
            items.resize(count);
            for (auto& item : items)
                m_element.Load(is, item);
        } else {
            items.clear();
            for (std::size_t i = 0; i < count; ++i) {
                typename Container::value_type item{};
                m_element.Load(is, item);
                items.insert(items.end(), item);
            }
        }
    }

    std::uint32_t Size(const Container& items) const {
        std::uint32_t size = 1;
        for (const auto& item : items)
            size += m_element.Size(item);
        return size;
    }

private:
    const Element& m_element;
    ByteCount m_count;
    const char* m_what;
};

using CCardListSerializer =
    CByteCountedList<std::vector<int>, CAsSerializer<int, char>, ListLoad::Resize>;

// Cards as the seats and the desk send them: an unsigned count, signed cards.
inline constexpr CCardListSerializer TheCardListSerializer{TheAsSerializer<int, char>,
                                                           ByteCount::Unsigned, "cards"};
// Cards as the hand records send them: a signed count, zero or below for none.
inline constexpr CCardListSerializer TheSignedCountCardListSerializer{TheAsSerializer<int, char>,
                                                                      ByteCount::Signed, "cards"};

} // namespace Poker

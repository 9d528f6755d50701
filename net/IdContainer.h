#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

// How an id or item type is named in the container's error text.
template <class T> struct CPrintableTypeName;
template <> struct CPrintableTypeName<int> { static constexpr const char* Text = "int"; };

// A named container that maps an id to one item it owns; clearing or
// destroying it deletes the items.
template <class Id, class Item> class CIdContainer {
public:
    explicit CIdContainer(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }

    Item* Find(const Id& id) const {
        const auto found = m_items.find(id);
        return found == m_items.end() ? nullptr : found->second.get();
    }
    // Takes the item. An id that holds one already is a logic error, and the
    // item is deleted.
    Item* Add(const Id& id, std::unique_ptr<Item> item) {
        if (m_items.count(id))
            throw std::logic_error(
                std::string("ERROR: (CIdContainer<") + CPrintableTypeName<Id>::Text + ", " +
                CPrintableTypeName<Item>::Text + ">) The item with id=" + std::to_string(id) +
                " already exist in container.");
        return m_items.emplace(id, std::move(item)).first->second.get();
    }
    void Clear() { m_items.clear(); }
    std::size_t Size() const { return m_items.size(); }

private:
    std::string m_name;
    std::map<Id, std::unique_ptr<Item>> m_items;
};

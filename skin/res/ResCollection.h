#pragma once

#include "skin/res/ResException.h"

#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Res {

// The records of one element kind of a node, in document order, at most one
// per name. Records never change once their node is parsed, so references
// to them stay valid as long as the node.
template <class Record> class CResCollection {
public:
    // Empties the collection, then parses every child element named tag,
    // with the base record when the kind has one. A failure keeps the records
    // read before it and propagates.
    template <class... Base>
    void Load(pugi::xml_node element, std::string_view tag, const Base*... base) {
        m_records.clear();
        for (const pugi::xml_node child : element.children()) {
            if (child.type() != pugi::node_element || tag != child.name())
                continue;
            Record record;
            record.Parse(child, base...);
            Add(std::move(record));
        }
    }

    void Add(Record record) {
        if (Contains(record.name))
            throw CResException("Element with name '" + record.name +
                                "' is already exists in collection");
        m_records.push_back(std::move(record));
    }

    bool Contains(const std::string& name) const { return Lookup(name) != nullptr; }

    const Record& First() const {
        if (m_records.empty())
            throw CResException("Not Loaded");
        return m_records.front();
    }

    const Record& Find(const std::string& name) const {
        if (const Record* found = Lookup(name))
            return *found;
        throw CResException("Node with name '" + name + "' could not be found in the collection");
    }

    bool Empty() const { return m_records.empty(); }
    const std::vector<Record>& Records() const { return m_records; }

private:
    const Record* Lookup(const std::string& name) const {
        for (const Record& record : m_records)
            if (record.name == name)
                return &record;
        return nullptr;
    }

    std::vector<Record> m_records;
};

} // namespace Res

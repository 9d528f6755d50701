/*
 * Pairs a field's value with a set flag behind the ISerializable interface, so that a field can be
 * saved, loaded, sized and printed without its type being known. Plain values go through a
 * serializer picked at compile time, nested records through their own methods, and lists write a
 * count and then each record in order. Saving and sizing do not look at the flag: an unset field
 * contributes the value it currently holds.
 */
#pragma once

#include "protocol/Serializer.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Poker {

// The value of one message field, with a flag that tells whether it was set
// by a caller or read from the wire. Owned by its message.
class CHolder : public ISerializable {
public:
    virtual bool IsSet() const { return m_set; }

protected:
    bool m_set = false;
};

template <class T> class CVHolder : public CHolder {
public:
    void Save(std::ostream& os) const override { TheSerializer<T>.Save(os, m_value); }
    void Load(std::istream& is) override {
        // The flag is raised only after the read returns, so a read that throws leaves it as it
        // was.
        TheSerializer<T>.Load(is, m_value);
        m_set = true;
    }
    std::uint32_t Size() const override { return TheSerializer<T>.Size(m_value); }
    std::string ToString() const override { return TheSerializer<T>.Print(m_value); }

    const T& Get() const { return m_value; }
    void Set(const T& value) {
        m_value = value;
        m_set = true;
    }

protected:
    // Value-initialised, so a number that was never set reads as zero.
    T m_value{};
};

// Get and Set still work on T; W only selects the serializer.
template <class T, class W> class CAsHolder : public CVHolder<T> {
public:
    void Save(std::ostream& os) const override { TheAsSerializer<T, W>.Save(os, this->m_value); }
    void Load(std::istream& is) override {
        TheAsSerializer<T, W>.Load(is, this->m_value);
        this->m_set = true;
    }
    std::uint32_t Size() const override { return TheAsSerializer<T, W>.Size(this->m_value); }
    std::string ToString() const override { return TheAsSerializer<T, W>.Print(this->m_value); }
};

// One nested record, used in place by the caller.
template <class T> class CSelfHolder : public CHolder {
public:
    void Save(std::ostream& os) const override { m_value.Save(os); }
    void Load(std::istream& is) override {
        m_value.Load(is);
        m_set = true;
    }
    std::uint32_t Size() const override { return m_value.Size(); }
    std::string ToString() const override { return m_value.ToString(); }

    // Changes made through this reference leave m_set alone; in this class only Load raises it.
    T& Get() { return m_value; }
    const T& Get() const { return m_value; }

private:
    T m_value{};
};

// A list of records: a u16 count, then the records. Each element carries its
// own set flag; the list is set when all of its elements are.
template <class T> class CVecHolder : public CHolder {
public:
    using Element = std::pair<bool, T>;

    void Save(std::ostream& os) const override {
        // Checked before the count goes out, so a list that is too long throws with nothing
        // written.
        if (m_elements.size() > MaxWireVectorLength)
            throw std::length_error(VectorTooLongText);
        detail::WriteLittleEndian(os, static_cast<std::uint16_t>(m_elements.size()));
        for (const auto& element : m_elements)
            element.second.Save(os);
    }

    void Load(std::istream& is) override {
        const auto count = detail::ReadLittleEndian<std::uint16_t>(is);
        // Checked before the resize, so an oversized count allocates nothing.
        if (count > MaxWireVectorLength)
            throw std::length_error(VectorTooLongText);
        // Elements already present are reused and loaded over; added ones start with a false flag,
        // which stays false if a record before them throws.
        m_elements.resize(count);
        for (auto& element : m_elements) {
            element.second.Load(is);
            element.first = true;
        }
    }

    std::uint32_t Size() const override {
        // Two bytes for the count: three records of 4 bytes give 14.
        std::uint32_t size = 2;
        for (const auto& element : m_elements)
            size += element.second.Size();
        return size;
    }

    std::string ToString() const override {
        std::string text = "array[ " + std::to_string(m_elements.size()) + " ]";
        for (std::size_t i = 0; i < m_elements.size(); ++i)
            text += "\n      [" + std::to_string(i) + "] => " + m_elements[i].second.ToString();
        return text;
    }

    // Works from the element flags and ignores m_set, so an empty list counts as set even before
    // any Load.
    bool IsSet() const override {
        for (const auto& element : m_elements)
            if (!element.first)
                return false;
        return true;
    }

    const std::vector<Element>& Elements() const { return m_elements; }
    std::vector<Element>& Elements() { return m_elements; }
    void Add(const T& record) { m_elements.emplace_back(true, record); }

private:
    std::vector<Element> m_elements;
};

} // namespace Poker

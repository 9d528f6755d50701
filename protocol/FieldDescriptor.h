#pragma once

#include "protocol/Holder.h"

#include <memory>

namespace Poker {

// Describes one field of a message type and makes its holder. Owned by the
// message type; holds no state after construction.
class CFieldDescriptor {
public:
    explicit CFieldDescriptor(const char* name, const char* description = "")
        : m_name(name), m_description(description) {}
    virtual ~CFieldDescriptor() = default;

    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<CHolder> CreateHolder() const = 0;

    const char* Name() const { return m_name; }
    const char* Description() const { return m_description; }

private:
    const char* m_name;
    const char* m_description;
};

template <class T> struct ValueTypeName;
template <> struct ValueTypeName<int> { static constexpr const char* text = "int"; };
template <> struct ValueTypeName<bool> { static constexpr const char* text = "bool"; };
template <> struct ValueTypeName<std::string> { static constexpr const char* text = "string"; };

// Records name themselves through static members: RecordTypeName (as one
// record) and ListTypeName (as a list), the texts the catalogue lists.
template <class T> class CValueFieldDescriptor : public CFieldDescriptor {
public:
    using CFieldDescriptor::CFieldDescriptor;
    const char* TypeName() const override { return ValueTypeName<T>::text; }
    std::unique_ptr<CHolder> CreateHolder() const override { return std::make_unique<CVHolder<T>>(); }
};

template <class T, class W> class CValueAsFieldDescriptor : public CFieldDescriptor {
public:
    using CFieldDescriptor::CFieldDescriptor;
    const char* TypeName() const override { return ValueTypeName<T>::text; }
    std::unique_ptr<CHolder> CreateHolder() const override {
        return std::make_unique<CAsHolder<T, W>>();
    }
};

template <class T> class CSelfFieldDescriptor : public CFieldDescriptor {
public:
    using CFieldDescriptor::CFieldDescriptor;
    const char* TypeName() const override { return T::RecordTypeName; }
    std::unique_ptr<CHolder> CreateHolder() const override {
        return std::make_unique<CSelfHolder<T>>();
    }
};

template <class T> class CVectorFieldDescriptor : public CFieldDescriptor {
public:
    using CFieldDescriptor::CFieldDescriptor;
    const char* TypeName() const override { return T::ListTypeName; }
    std::unique_ptr<CHolder> CreateHolder() const override {
        return std::make_unique<CVecHolder<T>>();
    }
};

} // namespace Poker

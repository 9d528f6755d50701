#pragma once

#include "protocol/Holder.h"

#include <memory>
#include <new>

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

    // A message keeps all its holders in one block, so that building a
    // message costs one allocation rather than one per field.
    virtual std::size_t HolderSize() const = 0;
    virtual std::size_t HolderAlign() const = 0;
    virtual CHolder* ConstructHolder(void* where) const = 0;

    const char* Name() const { return m_name; }
    const char* Description() const { return m_description; }

private:
    const char* m_name;
    const char* m_description;
};

// Makes holders of class H, on the heap or in place.
template <class H> class CHolderMaker : public CFieldDescriptor {
public:
    using CFieldDescriptor::CFieldDescriptor;
    std::unique_ptr<CHolder> CreateHolder() const override { return std::make_unique<H>(); }
    std::size_t HolderSize() const override { return sizeof(H); }
    std::size_t HolderAlign() const override { return alignof(H); }
    CHolder* ConstructHolder(void* where) const override { return new (where) H(); }
};

template <class T> struct ValueTypeName;
template <> struct ValueTypeName<int> { static constexpr const char* text = "int"; };
template <> struct ValueTypeName<bool> { static constexpr const char* text = "bool"; };
template <> struct ValueTypeName<std::string> { static constexpr const char* text = "string"; };

// Records name themselves through static members: RecordTypeName (as one
// record) and ListTypeName (as a list), the texts the catalogue lists.
template <class T> class CValueFieldDescriptor : public CHolderMaker<CVHolder<T>> {
public:
    using CHolderMaker<CVHolder<T>>::CHolderMaker;
    const char* TypeName() const override { return ValueTypeName<T>::text; }
};

template <class T, class W> class CValueAsFieldDescriptor : public CHolderMaker<CAsHolder<T, W>> {
public:
    using CHolderMaker<CAsHolder<T, W>>::CHolderMaker;
    const char* TypeName() const override { return ValueTypeName<T>::text; }
};

template <class T> class CSelfFieldDescriptor : public CHolderMaker<CSelfHolder<T>> {
public:
    using CHolderMaker<CSelfHolder<T>>::CHolderMaker;
    const char* TypeName() const override { return T::RecordTypeName; }
};

template <class T> class CVectorFieldDescriptor : public CHolderMaker<CVecHolder<T>> {
public:
    using CHolderMaker<CVecHolder<T>>::CHolderMaker;
    const char* TypeName() const override { return T::ListTypeName; }
};

} // namespace Poker

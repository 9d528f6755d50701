#pragma once

#include "protocol/Holder.h"
#include "protocol/MessageType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class CMessageFactory;

namespace Poker {

class CSession;

// One protocol message: an instance of a registered type with its id and one
// holder per field. Never shared between threads: threads exchange clones.
class CMessage : public ISerializable {
public:
    CMessage(const CMessageType& type, CSession* session, std::uint32_t messageId = 0);
    ~CMessage() override;
    CMessage(const CMessage&) = delete;
    CMessage& operator=(const CMessage&) = delete;

    void Save(std::ostream& os) const override;
    // Reads the message id and the fields; the type id was read by whoever
    // chose the type.
    void Load(std::istream& is) override;
    std::uint32_t Size() const override;
    std::string ToString() const override;

    const CMessageType& Type() const { return *m_type; }
    int TypeId() const { return m_type->TypeId(); }
    CSession* Session() const { return m_session; }
    std::uint32_t MessageId() const { return m_messageId; }

    CHolder& Field(std::string_view name);
    const CHolder& Field(std::string_view name) const;
    bool HasField(std::string_view name) const { return m_type->HasField(name); }

    // Typed access by field name. Asking for a kind the field does not hold
    // is a logic error, never a reinterpretation of the holder.
    template <class T> CVHolder<T>& Value(std::string_view name) {
        return Typed<CVHolder<T>>(name);
    }
    template <class T> const CVHolder<T>& Value(std::string_view name) const {
        return const_cast<CMessage*>(this)->Typed<CVHolder<T>>(name);
    }
    template <class T> T& Record(std::string_view name) {
        return Typed<CSelfHolder<T>>(name).Get();
    }
    template <class T> const T& Record(std::string_view name) const {
        return const_cast<CMessage*>(this)->Typed<CSelfHolder<T>>(name).Get();
    }
    template <class T> CVecHolder<T>& List(std::string_view name) {
        return Typed<CVecHolder<T>>(name);
    }
    template <class T> const CVecHolder<T>& List(std::string_view name) const {
        return const_cast<CMessage*>(this)->Typed<CVecHolder<T>>(name);
    }

    int GetInt(std::string_view name) const { return Value<int>(name).Get(); }
    void SetInt(std::string_view name, int value) { Value<int>(name).Set(value); }
    bool GetBool(std::string_view name) const { return Value<bool>(name).Get(); }
    void SetBool(std::string_view name, bool value) { Value<bool>(name).Set(value); }
    std::string GetString(std::string_view name) const { return Value<std::string>(name).Get(); }
    void SetString(std::string_view name, const std::string& value) {
        Value<std::string>(name).Set(value);
    }

    bool IsReplyTo(const CMessage* request) const;
    bool IsReplyTo(std::uint32_t requestId) const;

    // A copy with the same type, session, id and field values; every field of
    // the copy is flagged as read.
    std::unique_ptr<CMessage> Clone() const;

private:
    template <class H> H& Typed(std::string_view name) {
        if (auto* holder = dynamic_cast<H*>(&Field(name)))
            return *holder;
        throw std::logic_error("ERROR: wrong value type of field: " + m_type->Name() + "." +
                               std::string(name));
    }

    CHolder& Holder(std::size_t index) const;

    struct BlockDeleter {
        void operator()(std::byte* block) const {
            ::operator delete(block, std::align_val_t(CMessageType::HolderBlockAlign));
        }
    };

    const CMessageType* m_type;
    CSession* m_session;
    std::uint32_t m_messageId;
    std::unique_ptr<std::byte, BlockDeleter> m_holders; // one block, laid out by the type
};

} // namespace Poker

// A copy made through the factory from the message's bytes; none for none.
std::unique_ptr<Poker::CMessage> CloneMessage(const Poker::CMessage* message);
std::unique_ptr<Poker::CMessage> CloneMessage(const Poker::CMessage* message,
                                              const CMessageFactory& factory);

/*
 * Implements a message as a row of field holders placed in a single raw block, whose layout comes
 * from the message type. Saving writes the type id, the message id and then the holders in field
 * order; loading starts at the message id, because the type must be known before the message can
 * exist. Both kinds of clone go through these bytes, so Save, Load and Size have to change
 * together.
 */
#include "protocol/Message.h"

#include "protocol/ByteInStream.h"
#include "protocol/ByteOutStream.h"
#include "protocol/MessageFactory.h"
#include "protocol/Session.h"

#include <algorithm>
#include <array>
#include <new>

namespace Poker {

namespace {

// Fields whose values a dump never shows: passwords, and the session tokens
// that log in as well as a password does.
constexpr std::array<std::string_view, 6> SecretFields = {
    "password", "oldPassword", "newPassword", "davPassword", "auth", "oldAuth"};
constexpr const char* MaskedValue = "********";

// Matches whole names, case included, so a new secret field needs its exact spelling in
// SecretFields to be masked.
bool IsSecretField(std::string_view name) {
    for (auto secret : SecretFields)
        if (secret == name)
            return true;
    return false;
}

} // namespace

// A type without fields has block size 0, hence the minimum of one byte. If CreateHolders throws,
// the destructor does not run, but m_holders still frees the block.
CMessage::CMessage(const CMessageType& type, CSession* session, std::uint32_t messageId)
    : m_type(&type), m_session(session), m_messageId(messageId),
      m_holders(static_cast<std::byte*>(
          ::operator new(std::max<std::size_t>(type.HolderBlockSize(), 1),
                         std::align_val_t(CMessageType::HolderBlockAlign)))) {
    type.CreateHolders(m_holders.get());
}

// The holders were built by placement, so they are destroyed here first; m_holders then releases
// only raw memory.
CMessage::~CMessage() {
    m_type->DestroyHolders(m_holders.get());
}

CHolder& CMessage::Holder(std::size_t index) const {
    return *std::launder(reinterpret_cast<CHolder*>(m_holders.get() + m_type->HolderOffset(index)));
}

void CMessage::Save(std::ostream& os) const {
    detail::WriteLittleEndian(os, static_cast<std::uint16_t>(m_type->TypeId()));
    detail::WriteLittleEndian(os, m_messageId);
    for (std::size_t i = 0; i < m_type->FieldDescriptors().size(); ++i)
        Holder(i).Save(os);
}

void CMessage::Load(std::istream& is) {
    m_messageId = detail::ReadLittleEndian<std::uint32_t>(is);
    for (std::size_t i = 0; i < m_type->FieldDescriptors().size(); ++i)
        Holder(i).Load(is);
}

std::uint32_t CMessage::Size() const {
    // Two bytes of type id and four of message id, as Save writes them.
    std::uint32_t size = 6;
    for (std::size_t i = 0; i < m_type->FieldDescriptors().size(); ++i)
        size += Holder(i).Size();
    return size;
}

std::string CMessage::ToString() const {
    std::string text = "MESSAGE " + m_type->Name() + "[ id=" + std::to_string(m_messageId) +
                       " sid=" + std::to_string(m_session ? m_session->Id() : 0) +
                       " size=" + std::to_string(Size()) + " ]";
    for (std::size_t i = 0; i < m_type->FieldDescriptors().size(); ++i) {
        const std::string name = m_type->FieldName(i);
        text += "\n   " + name + " = " + (IsSecretField(name) ? MaskedValue : Holder(i).ToString());
    }
    return text;
}

CHolder& CMessage::Field(std::string_view name) {
    return Holder(m_type->FieldIndex(name));
}

const CHolder& CMessage::Field(std::string_view name) const {
    return Holder(m_type->FieldIndex(name));
}

bool CMessage::IsReplyTo(const CMessage* request) const {
    if (!request || !HasField("srcMsgId"))
        return false;
    // The field is a signed int while ids are unsigned: id 4294967295 is held as -1, and the cast
    // turns it back.
    return static_cast<std::uint32_t>(GetInt("srcMsgId")) == request->MessageId();
}

bool CMessage::IsReplyTo(std::uint32_t requestId) const {
    // Id 0 names no request, so a srcMsgId of 0 must not count as a match.
    if (requestId == 0 || !HasField("srcMsgId"))
        return false;
    return static_cast<std::uint32_t>(GetInt("srcMsgId")) == requestId;
}

std::unique_ptr<CMessage> CMessage::Clone() const {
    auto copy = std::make_unique<CMessage>(*m_type, m_session, m_messageId);
    CByteOutStream out;
    out.reserve(Size());
    Save(out);
    CByteInStream in(out.data(), out.size());
    // Skips the type id, which Load does not read; without this the message id would start two
    // bytes early.
    in.ignore(2);
    copy->Load(in);
    return copy;
}

} // namespace Poker

std::unique_ptr<Poker::CMessage> CloneMessage(const Poker::CMessage* message,
                                              const CMessageFactory& factory) {
    if (!message)
        return nullptr;
    Poker::CByteOutStream out;
    out.reserve(message->Size());
    message->Save(out);
    Poker::CByteInStream in(out.data(), out.size());
    // Unlike Clone, this looks the type up again by id, so it throws if the given factory has not
    // registered it.
    return factory.RestoreFromStream(message->Session(), in);
}

std::unique_ptr<Poker::CMessage> CloneMessage(const Poker::CMessage* message) {
    return CloneMessage(message, TheMessageFactory);
}

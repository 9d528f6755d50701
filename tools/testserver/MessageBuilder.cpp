/*
 * Builds messages from their JSON description and decodes received bodies. Build finds the type by
 * name, has the factory create the message and sets the fields one by one; SetField picks the
 * setter by the run-time type of the holder and the kind of the JSON value, and a pair that fits
 * nothing throws. Errors pass up through Build, which puts type and field in front, as in
 * "Type.field: the type has no such field".
 */
#include "tools/testserver/MessageBuilder.h"

#include "protocol/ByteInStream.h"
#include "protocol/Message.h"
#include "protocol/MessageFactory.h"
#include "tools/testserver/Hex.h"
#include "tools/testserver/RecordFields.h"

#include <ctime>
#include <limits>
#include <stdexcept>

namespace TestServer {

namespace {

// Replaced only when it is the whole value; inside a longer text it stays as written.
constexpr std::string_view UtcNowPlaceholder = "{utc-now}";

std::string UtcNowText() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // gmtime_r fills the caller's own struct, so threads building at once do not share a result.
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// Reads a field from its wire form; every byte must belong to it.
void LoadWire(Poker::CHolder& holder, const std::string& hex) {
    const auto parsed = ParseHex(hex);
    if (!parsed)
        throw std::runtime_error("\"wire\" must be pairs of hex digits");
    const std::string& bytes = *parsed;
    Poker::CByteInStream in(bytes.data(), bytes.size());
    try {
        holder.Load(in);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("\"wire\" does not read: ") + e.what());
    }
    // Bytes left over after Load show that the hex does not match this kind of field.
    if (in.Remaining() != 0)
        throw std::runtime_error("\"wire\" has " + std::to_string(in.Remaining()) +
                                 " bytes too many");
}

} // namespace

CMessageBuilder::CMessageBuilder(CMessageFactory& factory) : m_factory(factory) {
    // The keys are views and the values plain pointers, so the factory must outlive the builder
    // and keep its types. emplace keeps the first type met under a name.
    for (const auto& [id, type] : factory.Types())
        m_byName.emplace(type->Name(), type.get());
}

const CMessageType& CMessageBuilder::FindType(std::string_view name) const {
    const auto it = m_byName.find(name);
    if (it == m_byName.end())
        throw std::runtime_error("unknown message type \"" + std::string(name) + "\"");
    return *it->second;
}

// Makes one message per call, whatever send.repeat says. If a field fails, the half-set message is
// destroyed as the exception leaves.
std::unique_ptr<Poker::CMessage> CMessageBuilder::Build(const SSend& send,
                                                        std::uint32_t requestId) const {
    auto message = m_factory.CreateMessage(nullptr, FindType(send.type).TypeId());
    if (requestId != 0 && message->HasField("srcMsgId") && !send.fields.contains("srcMsgId"))
        message->SetInt("srcMsgId", static_cast<int>(requestId));
    for (const auto& [name, value] : send.fields.items()) {
        try {
            SetField(*message, name, value);
        } catch (const std::exception& e) {
            throw std::runtime_error(send.type + "." + name + ": " + e.what());
        }
    }
    return message;
}

void CMessageBuilder::SetField(Poker::CMessage& message, const std::string& name,
                               const nlohmann::json& value) const {
    if (!message.HasField(name))
        throw std::runtime_error("the type has no such field");
    Poker::CHolder& holder = message.Field(name);
    const std::string kind =
        message.Type().FieldDescriptors()[message.Type().FieldIndex(name)]->TypeName();
    // Raw bytes can be given for any holder. This comes before the record case, where "wire" would
    // be refused as an unknown member.
    if (value.is_object() && value.size() == 1 && value.contains("wire") &&
        value["wire"].is_string())
        return LoadWire(holder, value["wire"].get<std::string>());
    // False for a holder that is no known record; the value then reaches the error at the end.
    if ((value.is_object() || value.is_array()) && SetRecordField(holder, value))
        return;
    if (auto* number = dynamic_cast<Poker::CVHolder<int>*>(&holder);
        number && value.is_number_integer()) {
        // Up to 32 bits either way: -2147483648 to 4294967295, the upper
        // half read back as negative.
        const auto wide = value.get<long long>();
        // An unsigned value is tested as unsigned, since 18446744073709551615 becomes -1 as a long
        // long and would pass the signed range. 4294967295 passes and is stored as -1.
        if (value.is_number_unsigned()
                ? value.get<unsigned long long>() > 0xFFFFFFFFull
                : wide < std::numeric_limits<int>::min() || wide > 0xFFFFFFFFLL)
            throw std::runtime_error("the value does not fit 32 bits");
        return number->Set(static_cast<int>(static_cast<std::uint32_t>(wide)));
    }
    if (auto* flag = dynamic_cast<Poker::CVHolder<bool>*>(&holder); flag && value.is_boolean())
        return flag->Set(value.get<bool>());
    if (auto* text = dynamic_cast<Poker::CVHolder<std::string>*>(&holder);
        text && value.is_string()) {
        const auto given = value.get<std::string>();
        return text->Set(given == UtcNowPlaceholder ? UtcNowText() : given);
    }
    throw std::runtime_error("a field of kind " + kind + " cannot take the JSON value " +
                             value.dump());
}

// No type is named by the caller: the factory takes it from the body.
std::unique_ptr<Poker::CMessage> CMessageBuilder::Decode(const std::string& body) const {
    Poker::CByteInStream in(body.data(), body.size());
    return m_factory.RestoreFromStream(nullptr, in);
}

} // namespace TestServer

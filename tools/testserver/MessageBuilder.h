#pragma once

#include "tools/testserver/Scenario.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class CMessageFactory;
class CMessageType;

namespace Poker {
class CMessage;
}

namespace TestServer {

// Makes the messages of a scenario through a factory, finding types by name
// and setting fields by name. The name index is taken when it is built, so
// the factory's types are registered first; after that any thread may use
// it (the factory's id counter is atomic).
class CMessageBuilder {
public:
    explicit CMessageBuilder(CMessageFactory& factory);

    // Throws std::runtime_error for a name that the factory lacks.
    const CMessageType& FindType(std::string_view name) const;

    // A new message with the next message id of the factory. requestId, when
    // not 0, goes into "srcMsgId" unless the fields set it. Throws
    // std::runtime_error for an unknown type or field or a value of the
    // wrong kind.
    std::unique_ptr<Poker::CMessage> Build(const SSend& send, std::uint32_t requestId) const;

    // Decodes one frame body; throws what the factory throws.
    std::unique_ptr<Poker::CMessage> Decode(const std::string& body) const;

private:
    void SetField(Poker::CMessage& message, const std::string& name,
                  const nlohmann::json& value) const;

    CMessageFactory& m_factory;
    std::unordered_map<std::string_view, const CMessageType*> m_byName;
};

} // namespace TestServer

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace TestServer {

using Milliseconds = std::chrono::milliseconds;

// What the server does, one step at a time. Field values are JSON: a number
// for int and byte fields, true or false for flags, a text for texts, and
// {"wire": "hex bytes"} for any field given in its wire form (records and
// lists), or, for the records the builder knows, an object of member names (an
// array of them for a list; see RecordFields.h). The text "{utc-now}" in a text field becomes the
// server's clock, "YYYY-MM-DD hh:mm:ss" in UTC. In a reply, "srcMsgId" is the request's message id
// unless the fields name it.
struct SSend {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();
    int repeat = 1;
};
// One frame written in pieces cut at the given offsets of the frame (its
// length bytes included), with a pause between pieces.
struct SSendInPieces {
    SSend message;
    std::vector<std::size_t> splitAt;
    Milliseconds pause{};
};
// A frame of a type id that the protocol lacks, message id 1, no fields.
struct SSendUnknownType {
    int typeId = 74;
};
// Four length bytes and nothing behind them.
struct SSendLength {
    std::uint32_t length = 0;
};
// Raw bytes with no frame around them.
struct SSendGarbage {
    std::string bytes;
};
// Neither reads nor writes for a while.
struct SStall {
    Milliseconds duration{};
};
// Ends the connection: with a TLS close notification, or abruptly with a
// TCP reset and without one.
struct SDrop {
    bool abrupt = false;
};

using Action =
    std::variant<SSend, SSendInPieces, SSendUnknownType, SSendLength, SSendGarbage, SStall, SDrop>;
using Actions = std::vector<Action>;

Action Send(std::string type, nlohmann::json fields = nlohmann::json::object(), int repeat = 1);
Action SendInPieces(std::string type, nlohmann::json fields, std::vector<std::size_t> splitAt,
                    Milliseconds pause);
Action SendUnknownType(int typeId = 74);
Action SendLength(std::uint32_t length);
Action SendGarbage(std::string bytes);
Action Stall(Milliseconds duration);
Action Drop(bool abrupt = false);

// The answer to one request type. A rule with a number of times serves only
// that many requests over the server's life, counted over all connections;
// the next rule for the same type then takes over. A rule with conditions
// answers only requests whose fields read so (as the traffic log writes
// them: ints in decimal, flags "true" or "false", texts as they are).
struct SRequestRule {
    std::string type;
    Actions actions;
    int times = 0; // 0: every time
    std::map<std::string, std::string> when;
};

// Unprompted messages of a connection: first after `after` from the
// handshake, then every `every` when it is not 0, `count` times in all when
// that is not 0.
struct STimer {
    Milliseconds after{};
    Milliseconds every{};
    int count = 0;
    Actions actions;
};

// The script that every connection of a server follows. Built by a test in
// C++ or read from a JSON document; read-only once the server has started.
class CScenario {
public:
    // Throws std::runtime_error naming the place of the fault.
    static CScenario FromJson(const nlohmann::json& document);
    static CScenario FromText(const std::string& text);
    static CScenario FromFile(const std::filesystem::path& path);

    CScenario& OnConnect(Actions actions);
    CScenario& OnRequest(std::string type, Actions actions, int times = 0);
    // Tried before the rules that follow it, as every rule is, in order.
    CScenario& OnRequestWhen(std::string type, std::map<std::string, std::string> when,
                             Actions actions, int times = 0);
    CScenario& After(Milliseconds delay, Actions actions);
    CScenario& Every(Milliseconds period, Actions actions, int count = 0);
    CScenario& AddTimer(STimer timer);

    const Actions& ConnectActions() const { return m_onConnect; }
    const std::vector<SRequestRule>& Rules() const { return m_rules; }
    const std::vector<STimer>& Timers() const { return m_timers; }

private:
    Actions m_onConnect;
    std::vector<SRequestRule> m_rules;
    std::vector<STimer> m_timers;
};

} // namespace TestServer

/*
 * Turns a JSON scenario into the actions, request rules and timers of a CScenario, or lets C++
 * code build the same through chained calls. FromFile reads the text, FromText parses it, and
 * FromJson walks the document, checking keys before values; ParseAction looks up "do" in
 * ActionKinds and hands the object to that kind's parser. The place is passed down along the way,
 * so that an error can name it, as in requests[2].actions[0]. Nothing is sent or timed here;
 * actions and rules keep their written order.
 */
#include "tools/testserver/Scenario.h"

#include "tools/testserver/Hex.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace TestServer {

using nlohmann::json;

namespace {

[[noreturn]] void Fault(const std::string& where, const std::string& what) {
    throw std::runtime_error("scenario: " + where + ": " + what);
}

// Refuses keys outside the list, so a typing error such as "time" for "times" is reported instead
// of leaving the default in force. It also proves that the value is an object, which later calls
// such as value() need.
void CheckKeys(const json& object, const std::vector<const char*>& allowed,
               const std::string& where) {
    if (!object.is_object())
        Fault(where, "expected an object");
    for (const auto& item : object.items())
        if (std::none_of(allowed.begin(), allowed.end(),
                         [&](const char* key) { return item.key() == key; }))
            Fault(where, "unknown key \"" + item.key() + "\"");
}

// A missing key gives the fallback, which is not held to the range.
long long Integer(const json& object, const char* key, long long fallback, long long low,
                  long long high, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end())
        return fallback;
    if (!it->is_number_integer())
        Fault(where, std::string("\"") + key + "\" must be a whole number");
    // Compared as unsigned first, because a value above the long long range would turn negative on
    // conversion: 18446744073709551615 would read as -1. high must not be negative, as it is cast
    // to unsigned.
    const bool tooLarge = it->is_number_unsigned() &&
                          it->get<unsigned long long>() > static_cast<unsigned long long>(high);
    const long long value = tooLarge ? high : it->get<long long>();
    if (tooLarge || value < low || value > high)
        Fault(where, std::string("\"") + key + "\" must be from " + std::to_string(low) + " to " +
                         std::to_string(high));
    return value;
}

std::string Text(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        Fault(where, std::string("\"") + key + "\" must be a text");
    return it->get<std::string>();
}

Milliseconds Duration(const json& object, const char* key, long long fallback,
                      const std::string& where) {
    return Milliseconds(Integer(object, key, fallback, 0, std::numeric_limits<int>::max(), where));
}

std::string HexBytes(const std::string& hex, const std::string& where) {
    auto bytes = ParseHex(hex);
    if (!bytes)
        Fault(where, "\"hex\" must be pairs of hex digits");
    return *bytes;
}

// Shared by "send" and "sendInPieces". The latter does not allow "repeat" among its keys, so its
// message gets 1. Whether the type and its fields exist is not checked here but when the message
// is built.
SSend ParseMessage(const json& object, const std::string& where) {
    SSend send;
    send.type = Text(object, "type", where);
    if (const auto it = object.find("fields"); it != object.end()) {
        if (!it->is_object())
            Fault(where, "\"fields\" must be an object");
        send.fields = *it;
    }
    send.repeat = static_cast<int>(Integer(object, "repeat", 1, 1, 10'000'000, where));
    return send;
}

Action ParseSend(const json& object, const std::string& where) {
    return ParseMessage(object, where);
}

Action ParseSendInPieces(const json& object, const std::string& where) {
    SSendInPieces pieces;
    pieces.message = ParseMessage(object, where);
    const auto it = object.find("splitAt");
    if (it == object.end() || !it->is_array() || it->empty())
        Fault(where, "\"splitAt\" must be a list of offsets");
    // Starting from 0 and comparing with <= refuses 0, repeats and falling offsets: [4, 9] passes,
    // [4, 4] and [0, 5] do not. An offset past the message's end passes, as the message is not
    // built yet.
    std::size_t last = 0;
    for (const auto& offset : *it) {
        if (!offset.is_number_unsigned() || offset.get<std::size_t>() <= last)
            Fault(where, "\"splitAt\" must hold rising offsets above 0");
        last = offset.get<std::size_t>();
        pieces.splitAt.push_back(last);
    }
    pieces.pause = Duration(object, "pauseMs", 0, where);
    return pieces;
}

Action ParseSendUnknownType(const json& object, const std::string& where) {
    return SSendUnknownType{static_cast<int>(Integer(object, "typeId", 74, 0, 65535, where))};
}

Action ParseSendLength(const json& object, const std::string& where) {
    // Checked on its own, because Integer would answer a missing key with its fallback 0.
    if (!object.contains("length"))
        Fault(where, "\"length\" is missing");
    return SSendLength{
        static_cast<std::uint32_t>(Integer(object, "length", 0, 0, 0xFFFFFFFFLL, where))};
}

Action ParseSendGarbage(const json& object, const std::string& where) {
    return SSendGarbage{HexBytes(Text(object, "hex", where), where)};
}

Action ParseStall(const json& object, const std::string& where) {
    if (!object.contains("ms"))
        Fault(where, "\"ms\" is missing");
    return SStall{Duration(object, "ms", 0, where)};
}

Action ParseDrop(const json& object, const std::string& where) {
    const auto it = object.find("abrupt");
    if (it != object.end() && !it->is_boolean())
        Fault(where, "\"abrupt\" must be true or false");
    return SDrop{it != object.end() && it->get<bool>()};
}

// One row for each action: its name in "do", the keys it may carry, and its parser. "do" itself
// must be among the keys, since CheckKeys sees the whole object.
struct SActionKind {
    const char* name;
    std::vector<const char*> keys;
    Action (*parse)(const json&, const std::string&);
};

const SActionKind ActionKinds[] = {
    {"send", {"do", "type", "fields", "repeat"}, ParseSend},
    {"sendInPieces", {"do", "type", "fields", "splitAt", "pauseMs"}, ParseSendInPieces},
    {"sendUnknownType", {"do", "typeId"}, ParseSendUnknownType},
    {"sendLength", {"do", "length"}, ParseSendLength},
    {"sendGarbage", {"do", "hex"}, ParseSendGarbage},
    {"stall", {"do", "ms"}, ParseStall},
    {"drop", {"do", "abrupt"}, ParseDrop},
};

Action ParseAction(const json& object, const std::string& where) {
    if (!object.is_object())
        Fault(where, "expected an object");
    // The kind is read before the keys are checked, because it decides which keys are allowed.
    const std::string kind = Text(object, "do", where);
    for (const auto& known : ActionKinds)
        if (kind == known.name) {
            CheckKeys(object, known.keys, where);
            return known.parse(object, where);
        }
    Fault(where, "unknown action \"" + kind + "\"");
}

// The index is added to where, so the second action of the first request is reported as
// requests[0].actions[1].
Actions ParseActions(const json& list, const std::string& where) {
    if (!list.is_array())
        Fault(where, "expected a list of actions");
    Actions actions;
    for (std::size_t i = 0; i < list.size(); ++i)
        actions.push_back(ParseAction(list[i], where + "[" + std::to_string(i) + "]"));
    return actions;
}

// Returns a reference into the document, which must outlive it; empty is static so that the
// reference for a missing key stays valid.
const json& List(const json& document, const char* key) {
    static const json empty = json::array();
    const auto it = document.find(key);
    if (it == document.end())
        return empty;
    if (!it->is_array())
        Fault(key, "expected a list");
    return *it;
}

} // namespace

// This and the functions after it, down to Drop, build actions for scenarios written in C++. They
// store their arguments as given; ranges and rising offsets are checked only for JSON.
Action Send(std::string type, json fields, int repeat) {
    return SSend{std::move(type), std::move(fields), repeat};
}

Action SendInPieces(std::string type, json fields, std::vector<std::size_t> splitAt,
                    Milliseconds pause) {
    return SSendInPieces{SSend{std::move(type), std::move(fields), 1}, std::move(splitAt), pause};
}

Action SendUnknownType(int typeId) {
    return SSendUnknownType{typeId};
}

Action SendLength(std::uint32_t length) {
    return SSendLength{length};
}

Action SendGarbage(std::string bytes) {
    return SSendGarbage{std::move(bytes)};
}

Action Stall(Milliseconds duration) {
    return SStall{duration};
}

Action Drop(bool abrupt) {
    return SDrop{abrupt};
}

// "when": field names with the values the request must carry; a number or a
// flag stands for its text.
std::map<std::string, std::string> ParseWhen(const json& request, const std::string& where) {
    std::map<std::string, std::string> when;
    // An absent key puts no condition on the request. The test must come first, as operator[] on a
    // const object requires the key to exist.
    if (!request.contains("when"))
        return when;
    const json& fields = request["when"];
    if (!fields.is_object())
        throw std::runtime_error(where + ".when: must be an object");
    // dump() turns 5 and true into the texts 5 and true, and the rule book compares texts exactly,
    // so the request's field must be spelt the same way. Fractions are refused.
    for (const auto& [name, value] : fields.items()) {
        if (value.is_string())
            when[name] = value.get<std::string>();
        else if (value.is_number_integer() || value.is_boolean())
            when[name] = value.dump();
        else
            throw std::runtime_error(where + ".when." + name + ": must be a text, number or flag");
    }
    return when;
}

CScenario CScenario::FromJson(const json& document) {
    CheckKeys(document, {"onConnect", "requests", "timers"}, "document");
    CScenario scenario;
    scenario.m_onConnect = ParseActions(List(document, "onConnect"), "onConnect");
    const json& requests = List(document, "requests");
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const std::string where = "requests[" + std::to_string(i) + "]";
        CheckKeys(requests[i], {"type", "times", "when", "actions"}, where);
        // Rules are tried in the order they are added, so a narrow "when" belongs above a general
        // rule of its type. "times" left out gives 0, no limit.
        scenario.OnRequestWhen(
            Text(requests[i], "type", where), ParseWhen(requests[i], where),
            ParseActions(requests[i].value("actions", json::array()), where + ".actions"),
            static_cast<int>(Integer(requests[i], "times", 0, 0, 1'000'000'000, where)));
    }
    const json& timers = List(document, "timers");
    for (std::size_t i = 0; i < timers.size(); ++i) {
        const std::string where = "timers[" + std::to_string(i) + "]";
        CheckKeys(timers[i], {"afterMs", "everyMs", "count", "actions"}, where);
        STimer timer;
        timer.every = Duration(timers[i], "everyMs", 0, where);
        // Read after "everyMs", which is its fallback: {"everyMs": 500} alone gives 500 for both.
        timer.after = Duration(timers[i], "afterMs", timer.every.count(), where);
        timer.count = static_cast<int>(Integer(timers[i], "count", 0, 0, 1'000'000'000, where));
        timer.actions = ParseActions(timers[i].value("actions", json::array()), where + ".actions");
        scenario.AddTimer(std::move(timer));
    }
    return scenario;
}

CScenario CScenario::FromText(const std::string& text) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        // Rethrown as std::runtime_error, which FromFile catches to add the path; the JSON
        // library's own error is not one.
        throw std::runtime_error(std::string("scenario: not JSON: ") + e.what());
    }
    return FromJson(document);
}

CScenario CScenario::FromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("scenario: cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return FromText(text.str());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

CScenario& CScenario::OnConnect(Actions actions) {
    // Appends, so repeated calls add up in order.
    m_onConnect.insert(m_onConnect.end(), actions.begin(), actions.end());
    return *this;
}

CScenario& CScenario::OnRequest(std::string type, Actions actions, int times) {
    // "when" stays empty, so the rule takes any request of its type while uses are left.
    m_rules.push_back(SRequestRule{std::move(type), std::move(actions), times});
    return *this;
}

CScenario& CScenario::OnRequestWhen(std::string type, std::map<std::string, std::string> when,
                                    Actions actions, int times) {
    m_rules.push_back(SRequestRule{std::move(type), std::move(actions), times, std::move(when)});
    return *this;
}

CScenario& CScenario::After(Milliseconds delay, Actions actions) {
    return AddTimer(STimer{delay, Milliseconds(0), 1, std::move(actions)});
}

CScenario& CScenario::Every(Milliseconds period, Actions actions, int count) {
    // The period is also the first delay, as with "everyMs" alone in JSON.
    return AddTimer(STimer{period, period, count, std::move(actions)});
}

CScenario& CScenario::AddTimer(STimer timer) {
    m_timers.push_back(std::move(timer));
    return *this;
}

} // namespace TestServer

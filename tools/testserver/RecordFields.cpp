/*
 * Fills the record fields of a message from JSON through tables that pair a JSON key with a
 * setter. SetRecordField offers the holder to TrySet for one record type after another; the one
 * that fits builds records with RecordFromJson, which finds each key in that type's SRecordTable
 * and runs the entry's setter, made by M, which calls Assign. False means that no type fitted,
 * while bad JSON for a fitting holder throws. The tables are filled at static initialization and
 * only read afterwards, so threads share them without a lock.
 */
#include "tools/testserver/RecordFields.h"

#include "protocol/Holder.h"
#include "protocol/PlayerInTournamentInfo.h"
#include "protocol/ServerInfo.h"
#include "protocol/TableInfo.h"
#include "protocol/TournamentInfoEx.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace TestServer {

namespace {

using json = nlohmann::json;

// Sets one member of R from its JSON value; the text is the member's name.
template <class R> using Member = std::function<void(R&, const json&, const std::string&)>;

template <class R> struct SNamedMember {
    const char* name;
    Member<R> member;
};

// T picks the branch at compile time; with a plain if, storing a text in a number member would not
// compile. Values are not converted between kinds: true for a number member and 1 for a bool both
// throw, as does a fraction such as 2.5. The exception is a one-letter text, which gives its
// character code, so "5" stores 53 where 5 stores 5.
template <class B, class T>
void Assign(B& record, T B::*member, const json& value, const std::string& name) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string())
            throw std::runtime_error(name + ": must be a text");
        record.*member = value.get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean())
            throw std::runtime_error(name + ": must be true or false");
        record.*member = value.get<bool>();
    } else {
        // A one-letter text stands for its letter (game, money, state codes).
        if (value.is_string() && value.get<std::string>().size() == 1)
            record.*member = static_cast<T>(value.get<std::string>()[0]);
        else if (value.is_number_integer())
            record.*member = static_cast<T>(value.get<long long>());
        else
            throw std::runtime_error(name + ": must be a number or one letter");
    }
}

// A member of R or of one of its bases (virtual ones too).
template <class R, class T, class B> Member<R> M(T B::*member) {
    // B is the class that declares the member, which &R::id names even when R only inherits it.
    // The record is converted to B& first because a pointer to a member of a virtual base cannot
    // be converted to one of R.
    return [member](R& record, const json& value, const std::string& name) {
        Assign(static_cast<B&>(record), member, value, name);
    };
}

// Left undefined here, so a record type without a table of its own fails to compile.
template <class R> struct SRecordTable;

template <> struct SRecordTable<Poker::CServerInfo> {
    using R = Poker::CServerInfo;
    static constexpr const char* name = "CServerInfo";
    // The text is the key in the JSON and may differ from the C++ member: "terminating" fills
    // rerminating.
    static inline const std::vector<SNamedMember<R>> members{
        {"id", M<R>(&R::id)},           {"slot", M<R>(&R::slot)},
        {"address", M<R>(&R::address)}, {"type", M<R>(&R::type)},
        {"upTime", M<R>(&R::upTime)},   {"terminating", M<R>(&R::rerminating)},
        {"tourns", M<R>(&R::tourns)},   {"tables", M<R>(&R::tables)}};
};

template <> struct SRecordTable<Poker::CTableInfo> {
    using R = Poker::CTableInfo;
    static constexpr const char* name = "CTableInfo";
    static inline const std::vector<SNamedMember<R>> members{
        {"id", M<R>(&R::id)},
        {"tour", M<R>(&R::tour)},
        {"type", M<R>(&R::type)},
        {"name", M<R>(&R::name)},
        {"baseStake", M<R>(&R::baseStake)},
        {"potType", M<R>(&R::potType)},
        {"mt", M<R>(&R::mt)},
        {"speed", M<R>(&R::speed)},
        {"seats", M<R>(&R::seats)},
        {"options", M<R>(&R::options)},
        {"players", M<R>(&R::players)},
        {"minCash", M<R>(&R::minCash)},
        {"maxCash", M<R>(&R::maxCash)},
        {"chDisabled", M<R>(&R::chDisabled)},
        {"paused", M<R>(&R::paused)},
        {"handsPerHour", M<R>(&R::handsPerHour)},
        {"avgPot", M<R>(&R::avgPot)}};
};

// The entries that both tournament records share. As a template it yields setters that take an R&,
// so one list serves either type.
template <class R> std::vector<SNamedMember<R>> TournamentMembers() {
    return {{"id", M<R>(&R::id)},
            {"name", M<R>(&R::name)},
            {"ttype", M<R>(&R::ttype)},
            {"state", M<R>(&R::state)},
            {"start", M<R>(&R::start)},
            {"buyIn", M<R>(&R::buyIn)},
            {"entryFee", M<R>(&R::entryFee)},
            {"entrants", M<R>(&R::entrants)},
            {"players", M<R>(&R::players)},
            {"gtype", M<R>(&R::gtype)},
            {"moneyType", M<R>(&R::moneyType)},
            {"ptype", M<R>(&R::ptype)},
            {"speed", M<R>(&R::speed)},
            {"maxPl", M<R>(&R::maxPl)},
            {"options", M<R>(&R::options)}};
}

template <> struct SRecordTable<Poker::CPlayerInTournamentInfo> {
    using R = Poker::CPlayerInTournamentInfo;
    static constexpr const char* name = "CPlayerInTournamentInfo";
    static inline const std::vector<SNamedMember<R>> members = {
        {"id", M<R>(&R::id)},
        {"nick", M<R>(&R::nick)},
        {"outLevel", M<R>(&R::outLevel)},
        {"cash", M<R>(&R::cash)},
        {"place", M<R>(&R::place)},
        {"placeTo", M<R>(&R::placeTo)},
        {"participated", M<R>(&R::participated)}};
};

template <> struct SRecordTable<Poker::CTournamentInfo> {
    static constexpr const char* name = "CTournamentInfo";
    static inline const auto members = TournamentMembers<Poker::CTournamentInfo>();
};

template <> struct SRecordTable<Poker::CTournamentInfoEx> {
    using R = Poker::CTournamentInfoEx;
    static constexpr const char* name = "CTournamentInfoEx";
    static inline const auto members = [] {
        auto all = TournamentMembers<R>();
        all.insert(all.end(), {{"level", M<R>(&R::level)},
                               {"lastEvent", M<R>(&R::lastEvent)},
                               {"seatingTime", M<R>(&R::seatingTime)},
                               {"levelTime", M<R>(&R::levelTime)},
                               {"playingTime", M<R>(&R::playingTime)},
                               {"breakTime", M<R>(&R::breakTime)},
                               {"regularPeriod", M<R>(&R::regularPeriod)},
                               {"minPlayers", M<R>(&R::minPlayers)},
                               {"startFunds", M<R>(&R::startFunds)},
                               {"tableSize", M<R>(&R::tableSize)},
                               {"registrationDate", M<R>(&R::registrationDate)}});
        return all;
    }();
};

// Works on a local record, so an error part-way through leaves no half-filled record in the
// holder.
template <class R> R RecordFromJson(const json& object) {
    if (!object.is_object())
        throw std::runtime_error(std::string(SRecordTable<R>::name) + " must be an object");
    R record;
    for (const auto& [name, value] : object.items()) {
        const auto& members = SRecordTable<R>::members;
        const auto it = std::find_if(members.begin(), members.end(),
                                     [&](const auto& entry) { return name == entry.name; });
        // A misspelt key stops here instead of leaving its member quietly at the default.
        if (it == members.end())
            throw std::runtime_error(std::string(SRecordTable<R>::name) + " has no member " + name);
        it->member(record, value, name);
    }
    return record;
}

// False means only that the holder is not for R, and the caller goes on to the next type. Once it
// is, a wrong shape throws: an array for a single record, or an object for a list.
template <class R> bool TrySet(Poker::CHolder& holder, const json& value) {
    if (auto* single = dynamic_cast<Poker::CSelfHolder<R>*>(&holder)) {
        // Through the wire form, which also marks the field as set.
        std::ostringstream out;
        RecordFromJson<R>(value).Save(out);
        std::istringstream in(out.str());
        single->Load(in);
        return true;
    }
    if (auto* list = dynamic_cast<Poker::CVecHolder<R>*>(&holder)) {
        if (!value.is_array())
            throw std::runtime_error("a list of records must be an array");
        // The array replaces what the list held, so [] empties it.
        list->Elements().clear();
        for (const json& element : value)
            list->Add(RecordFromJson<R>(element));
        return true;
    }
    return false;
}

} // namespace

// The chain stops at the first type that takes the holder or throws. A further record type needs
// an SRecordTable and a call here.
bool SetRecordField(Poker::CHolder& holder, const json& value) {
    return TrySet<Poker::CServerInfo>(holder, value) || TrySet<Poker::CTableInfo>(holder, value) ||
           TrySet<Poker::CTournamentInfo>(holder, value) ||
           TrySet<Poker::CTournamentInfoEx>(holder, value) ||
           TrySet<Poker::CPlayerInTournamentInfo>(holder, value);
}

} // namespace TestServer

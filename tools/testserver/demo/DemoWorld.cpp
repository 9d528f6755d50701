/*
 * Turns the JSON of a demo world into a CDemoWorld and puts port numbers into scenarios. FromFile
 * parses the text and passes it to FromJson, which reads the account, the pace and the played
 * table into structs but keeps the lobby, the tournament and the table list as JSON. Required
 * fields go through Member, which throws when they are missing, and optional ones fall back to a
 * default. WithPorts stands apart from loading, so it can run once the servers' ports are known.
 */
#include "tools/testserver/demo/DemoWorld.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace TestServer {

namespace {

using json = nlohmann::json;

// The result refers into the object passed in, so that document has to outlive every use of it.
const json& Member(const json& object, const char* name) {
    if (!object.is_object() || !object.contains(name))
        throw std::runtime_error(std::string("the demo world lacks \"") + name + "\"");
    return object.at(name);
}

SAccountSetup ReadAccount(const json& object) {
    SAccountSetup account;
    account.login = Member(object, "login").get<std::string>();
    account.password = Member(object, "password").get<std::string>();
    account.auth = object.value("auth", "demo-session");
    account.playerId = Member(object, "playerId").get<int>();
    // The fallback is the login read above, so the login has to be read first.
    account.nick = object.value("nick", account.login);
    account.playCash = Member(object, "playCash").get<int>();
    return account;
}

SPace ReadPace(const json& object) {
    SPace pace;
    pace.opponent = std::chrono::milliseconds(object.value("opponentMs", 1000));
    pace.handPause = std::chrono::milliseconds(object.value("handPauseMs", 3000));
    return pace;
}

SPlayedTable ReadPlayed(const json& object) {
    SPlayedTable played;
    played.tableId = Member(object, "tableId").get<int>();
    // value() converts to the type of its default, so the u suffix makes this and the seed
    // unsigned.
    played.secPerMove = object.value("secPerMove", 20u);
    played.seed = object.value("seed", 1u);
    for (const json& opponent : Member(object, "opponents")) {
        SDealerSeat seat;
        seat.playerId = Member(opponent, "playerId").get<int>();
        seat.nick = Member(opponent, "nick").get<std::string>();
        seat.avatar = opponent.value("avatar", -2);
        // One number fills both fields: "cash": 5000 gives a seat with 5000 that is also topped up
        // to 5000.
        seat.cash = seat.topUpTo = Member(opponent, "cash").get<int>();
        played.opponents.emplace_back(Member(opponent, "seat").get<int>(), std::move(seat));
    }
    played.decks = object.value("decks", std::vector<std::vector<int>>{});
    played.moves = object.value("moves", json::array());
    played.waitForPlayer = object.value("waitForPlayer", false);
    played.lastHand = object.value("lastHand", 0);
    return played;
}

// Holds the map by reference, so it must not outlive the call that makes it.
struct SPorts {
    const std::map<char, int>& games;
    int game, tournament;
};

// Walks the whole value and changes it in place. A text is replaced only when it is a port text
// from end to end, so one that merely contains "{game-port}" stays as it is. Object keys are not
// touched.
void ReplacePorts(json& value, const SPorts& ports) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text == "{game-port}")
            value = ports.game;
        else if (text == "{tournament-port}")
            value = ports.tournament;
        else if (text.size() == 13 && text.starts_with("{game-port:") && text.back() == '}') {
            // "{game-port:" takes 11 characters, so in the 13 of "{game-port:O}" index 11 is the
            // letter O and index 12 the closing brace.
            const auto found = ports.games.find(text[11]);
            if (found == ports.games.end())
                throw std::runtime_error("no game server for " + text);
            value = found->second;
        }
        return;
    }
    if (!value.is_structured())
        return; // a number or flag would iterate as itself
    for (auto& element : value)
        ReplacePorts(element, ports);
}

// The played table's game first, then those of the other tables and the
// games listed in "servers" (a game may have a server and no table yet).
std::vector<char> GameLetters(const json& game, int playedId) {
    // Keeps the order of first appearance. With table 1 of type H, table 2 of type O, playedId 2
    // and "servers" set to "HS", the passes add O, then H, then S.
    std::vector<char> letters;
    const auto add = [&](char letter) {
        if (std::find(letters.begin(), letters.end(), letter) == letters.end())
            letters.push_back(letter);
    };
    const json& tables = Member(game, "tables");
    for (const json& table : tables)
        if (table.value("id", 0) == playedId)
            add(CDemoWorld::GameLetter(table));
    for (const json& table : tables)
        add(CDemoWorld::GameLetter(table));
    for (const char letter : game.value("servers", std::string()))
        add(letter);
    // With no tables and no "servers" there is still one letter, so the list is never empty.
    if (letters.empty())
        add('H');
    return letters;
}

} // namespace

CDemoWorld CDemoWorld::FromJson(const json& document) {
    CDemoWorld world;
    world.account = ReadAccount(Member(document, "account"));
    world.pace = ReadPace(document.value("pace", json::object()));
    world.lobby = Member(document, "lobby");
    world.tournament = Member(document, "tournament");
    const json& game = Member(document, "game");
    world.tables = Member(game, "tables");
    world.played = ReadPlayed(Member(game, "played"));
    // Needs the played table's id, so it has to follow ReadPlayed.
    world.gameServers = GameLetters(game, world.played.tableId);
    return world;
}

CDemoWorld CDemoWorld::FromFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read the demo world " + path.string());
    try {
        // Syntax errors and values of the wrong type arrive as json::exception and get the path
        // put in front. The runtime_error that Member throws is not one of these and passes
        // through unchanged.
        return FromJson(json::parse(in));
    } catch (const json::exception& e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

// An empty type counts as a missing one; otherwise the first character decides, so "Omaha" gives
// O.
char CDemoWorld::GameLetter(const json& table) {
    const std::string type = table.value("type", std::string("H"));
    return type.empty() ? 'H' : type[0];
}

// The scenario is taken by value, so the caller's copy keeps its port texts.
json CDemoWorld::WithPorts(json scenario, const std::map<char, int>& gamePorts, int gamePort,
                           int tournamentPort) {
    ReplacePorts(scenario, SPorts{gamePorts, gamePort, tournamentPort});
    return scenario;
}

} // namespace TestServer

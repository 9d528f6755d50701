#pragma once

#include "tools/testserver/dealer/DealerSeat.h"
#include "tools/testserver/demo/DemoAccount.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace TestServer {

struct SPace {
    std::chrono::milliseconds opponent{1000};  // before a scripted opponent acts
    std::chrono::milliseconds handPause{3000}; // between the end of a hand and the next
    double scale = 1.0;                        // every wait, the move time too, times this
};

// The table the dealer runs: who sits there, what they do and the cards.
struct SPlayedTable {
    int tableId = 0;
    unsigned secPerMove = 20;
    std::uint32_t seed = 1;
    std::vector<std::pair<int, SDealerSeat>> opponents; // seat index, seat
    std::vector<std::vector<int>> decks;
    nlohmann::json moves = nlohmann::json::array(); // [{"hand", "seat", "moves": [...]}]
    // For scripted runs: no hand starts before the demo player sits, and
    // none after lastHand (0: no last hand).
    bool waitForPlayer = false;
    int lastHand = 0;
};

// The demo world file: the account, the scripted answers of the lobby and
// tournament servers, the game server's tables and the played one.
class CDemoWorld {
public:
    // Throws std::runtime_error naming what is missing or malformed.
    static CDemoWorld FromJson(const nlohmann::json& document);
    static CDemoWorld FromFile(const std::filesystem::path& path);

    // The texts "{game-port:X}" (the game server of game letter X),
    // "{game-port}" (that of the played table) and "{tournament-port}"
    // anywhere in a scenario become those servers' port numbers.
    static nlohmann::json WithPorts(nlohmann::json scenario, const std::map<char, int>& gamePorts,
                                    int gamePort, int tournamentPort);

    // The game letter of a table of the list ("type", hold'em when missing).
    static char GameLetter(const nlohmann::json& table);

    SAccountSetup account;
    SPace pace;
    nlohmann::json lobby;      // scenario
    nlohmann::json tournament; // scenario
    nlohmann::json tables;     // CTableInfo list by member names
    // One game server per game letter, as a lobby hands out: each lists the
    // tables of its game. The played table's game comes first.
    std::vector<char> gameServers;
    SPlayedTable played;
};

} // namespace TestServer

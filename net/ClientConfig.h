#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

// The client features the lobby server configures at run time, with their
// built-in defaults, and the current and last session tokens. A plain value.
//
// The server-sent values and sessionAuth belong to the user-interface thread.
// lastSessionAuth is also read by the connection threads: its writers and
// readers hold SessionValuesLock, which ParseMiniConfig needs not take because
// it never writes the tokens.
class CClientConfig {
public:
    CClientConfig() = default;

    // Applies the server's configuration document (its document element):
    // every server-sent value is replaced, or, when any key is missing or does
    // not convert, none is. A missing key throws std::domain_error naming it; a
    // value that does not convert throws std::runtime_error.
    void ParseMiniConfig(pugi::xml_node root);

    bool operator==(const CClientConfig&) const = default;

    std::vector<std::uint32_t> TableAllowedSeats{6};
    std::vector<std::uint32_t> TableAllowedSpeeds{5};
    std::vector<std::uint32_t> TableAllowedLowBets{10000};
    std::vector<std::uint32_t> TournamentAllowedMaxPlayers{6};
    std::string ClientTitle = "Orbelle Poker";
    std::string sessionAuth;
    std::string lastSessionAuth;
    std::uint32_t ClientAutoLogoutTimeout = 900;
    std::uint32_t RequestPlayMoneyStep = 1000;
    std::uint32_t RequestPlayMoneyLimit = 1000;
    std::string DavUrl; // empty, or ending with "/"
    bool RegistrationRequireMinimumFields = false;

private:
    void AssignServerValues(const CClientConfig& from);
};

// The readers of one property below root: the element of the kind's tag whose
// attribute "name" is key. A scalar without "value" leaves target as it was; a
// list is emptied, then filled from its "item" elements and sorted.
void ReadStringProperty(pugi::xml_node root, std::string_view key, std::string& target);
void ReadUIntProperty(pugi::xml_node root, std::string_view key, std::uint32_t& target);
void ReadBoolProperty(pugi::xml_node root, std::string_view key, bool& target);
void ReadUIntListProperty(pugi::xml_node root, std::string_view tag, std::string_view attribute,
                          std::string_view key, std::vector<std::uint32_t>& target);

// The configuration of this client, built with the defaults before main.
extern CClientConfig ClientConfig;

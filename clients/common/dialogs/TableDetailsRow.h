#pragma once

#include <string>

// One row of the details list on a cash tab: a seated or waiting player.
struct TableDetailsRow {
    std::string player;
    std::string city;
    std::string cash;
};

#pragma once

#include "protocol/TableInfo.h"

#include <string>

// The table's name as the lobby lists it: " [private]" follows the name of
// a table with a password.
std::string TableListName(const Poker::CTableInfo& table);
// The caption of a table's questions: its listed name, " - ", its game type.
std::string TableCaption(const Poker::CTableInfo& table);

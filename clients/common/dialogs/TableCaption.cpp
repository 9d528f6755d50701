/*
 * Builds a table's display texts; the caption reuses the listed name, so the private mark shows in
 * both.
 */
#include "clients/common/dialogs/TableCaption.h"

#include "protocol/TextConverter.h"

std::string TableListName(const Poker::CTableInfo& table) {
    if (table.options & Poker::CTableInfo::ProtectOption)
        return table.name + " [private]";
    return table.name;
}

std::string TableCaption(const Poker::CTableInfo& table) {
    return TableListName(table) + " - " + TheGameTypeConverter.GetByValue(table.type).text;
}

#pragma once

#include "protocol/StartupOrder.h"

#include <cstddef>
#include <span>

// The rows of the process-wide objects in the order in which they were built,
// so that a test can see the order the program really ran. Written only
// before main, on the thread that starts the process; read afterwards.
class CStartupJournal {
public:
    // Notes the row of the object defined just before it, with the same row.
    explicit CStartupJournal(StartupRow row);

    static std::span<const StartupRow> Rows();
};

// Defines the note for a row, to stand right after the row's last object.
#define PKR_STARTUP_NOTE(row)                                                                      \
    static const CStartupJournal row##Note PKR_STARTUP_ROW(row) {                                  \
        StartupRow::row                                                                            \
    }

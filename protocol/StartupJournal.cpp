/*
 * Records startup rows in construction order in a fixed array.
 */
#include "protocol/StartupJournal.h"

#include <array>

namespace {

// Constant-initialised: ready before any object is built.
constinit std::array<StartupRow, 32> Noted{};
constinit std::size_t NotedCount = 0;

} // namespace

CStartupJournal::CStartupJournal(StartupRow row) {
    // A row past the 32nd is dropped rather than written outside the array.
    if (NotedCount < Noted.size())
        Noted[NotedCount++] = row;
}

std::span<const StartupRow> CStartupJournal::Rows() {
    return std::span<const StartupRow>(Noted.data(), NotedCount);
}

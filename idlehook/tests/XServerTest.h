#pragma once

#include "idlehook/tests/XvfbServer.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace std::chrono_literals;

// The test's own reading of the clock the library promises.
std::uint32_t TestTick();
// Wrap-aware: tick is no earlier than moment.
bool AtOrAfter(std::uint32_t tick, std::uint32_t moment);
std::uint32_t LastInputTime();
// Bounded polling for the library's tick to reach moment.
bool TickReaches(std::uint32_t moment, std::chrono::milliseconds timeout = 3s);
bool TickStaysAt(std::uint32_t value, std::chrono::milliseconds time = 300ms);
// A moment later than the stored tick, so that a new stamp shows as a change.
std::uint32_t MomentAfterStoredTick();

// Bounded polling for the library's thread (named "restmon") to be gone.
bool ListenerThreadEnds(std::chrono::milliseconds timeout = 3s);

// Real input from another X client.
void PressKey();
void MovePointer();

// Points DISPLAY at name for the test and removes its shared section after.
class CDisplayScope {
public:
    explicit CDisplayScope(const std::string& display);
    ~CDisplayScope();

private:
    std::string m_display;
};

// Each test on a fresh Xvfb of its own, with DISPLAY pointing at it.
class CXServerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<CXvfbServer> m_server;
    std::unique_ptr<CDisplayScope> m_display;
};

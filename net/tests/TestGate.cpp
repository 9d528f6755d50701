/*
 * Polls the flag every five milliseconds, against a steady clock that system time changes cannot
 * move.
 */
#include "TestGate.h"

#include <chrono>
#include <thread>

void CTestGate::Wait() const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_open && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

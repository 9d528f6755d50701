#pragma once

#include <atomic>

// Holds a handler until the test opens it (or five seconds pass).
class CTestGate {
public:
    void Open() { m_open = true; }
    bool IsOpen() const { return m_open; }
    void Wait() const;

private:
    std::atomic<bool> m_open{false};
};

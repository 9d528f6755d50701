#pragma once

#include "platform/core/ExceptionReport.h"

#include <exception>
#include <memory>

// While it lives, what a handler on the user-interface thread lets out no
// longer goes on as if nothing happened: the first std::exception is kept and
// ends the main loop with exit code 1; any other exception is a crash
// (CrashAndExit). Reports from other threads go to the previous reporter.
class CLoopExceptionTrap {
public:
    CLoopExceptionTrap();
    ~CLoopExceptionTrap();
    CLoopExceptionTrap(const CLoopExceptionTrap&) = delete;
    CLoopExceptionTrap& operator=(const CLoopExceptionTrap&) = delete;

    // Throws the kept exception, if any.
    void Rethrow() const;

private:
    // Shared with the reporter: a connection thread may still hold a copy of
    // it after the trap has gone.
    struct CState {
        Platform::ExceptionReporter previous;
        std::exception_ptr kept; // user-interface thread only
    };
    static void Report(CState& state, const std::string& what);

    std::shared_ptr<CState> m_state = std::make_shared<CState>();
};

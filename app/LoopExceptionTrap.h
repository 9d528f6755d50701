#pragma once

#include "platform/core/ExceptionReport.h"

#include <exception>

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
    void Report(const std::string& what);

    Platform::ExceptionReporter m_previous;
    std::exception_ptr m_kept;
};

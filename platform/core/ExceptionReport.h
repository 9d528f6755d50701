#pragma once

#include <functional>
#include <string>

namespace Platform {

// Where exceptions go that a window message handler, a posted message or a
// Qt event handler let out: none of them may reach Qt or end the program, so
// each is told here and the loop goes on. By default one line on the error
// stream. Any thread; the reporter is called on the thread that caught it.
using ExceptionReporter = std::function<void(const std::string& what)>;

// Replaces the reporter (an empty one restores the error stream); returns the
// previous one, so that a test can put it back.
ExceptionReporter SetExceptionReporter(ExceptionReporter reporter);

// Reports the exception being handled; call it from inside a catch block.
void ReportCurrentException() noexcept;

// Runs f; what it throws is reported and swallowed. False when it threw.
template <class F> bool CallReportingExceptions(F&& f) noexcept {
    try {
        f();
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

} // namespace Platform

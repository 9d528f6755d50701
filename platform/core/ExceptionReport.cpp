/*
 * Keeps one process-wide reporter behind a mutex and gives it the text of the exception being
 * handled, or prints that text when no reporter is set.
 */
#include "platform/core/ExceptionReport.h"

#include <exception>
#include <iostream>
#include <mutex>

namespace Platform {

namespace {

std::mutex g_reporterLock;
ExceptionReporter g_reporter;

std::string WhatOfCurrent() {
    try {
        // Rethrowing recovers the exception's type; with none being handled, this would end in
        // std::terminate.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

ExceptionReporter SetExceptionReporter(ExceptionReporter reporter) {
    std::lock_guard lock(g_reporterLock);
    std::swap(g_reporter, reporter);
    return reporter;
}

void ReportCurrentException() noexcept {
    try {
        const std::string what = WhatOfCurrent();
        ExceptionReporter reporter;
        {
            std::lock_guard lock(g_reporterLock);
            // Copied so that the call runs outside the lock, and a reporter may itself call
            // SetExceptionReporter without deadlock.
            reporter = g_reporter;
        }
        if (reporter)
            reporter(what);
        else
            std::cerr << "unhandled exception in an event or message handler: " << what << '\n';
    } catch (...) {
        // A reporter that fails has nobody left to tell.
    }
}

} // namespace Platform

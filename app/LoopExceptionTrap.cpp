/*
 * Turns the first standard exception reported on the user-interface thread into an orderly end of
 * the message loop. Report keeps the exception and posts the quit message; once the loop has
 * returned, the owner calls Rethrow to throw it on. The destructor puts the former reporter back,
 * so nested traps must end in reverse order of their creation.
 */
#include "app/LoopExceptionTrap.h"

#include "platform/core/CrashDump.h"
#include "platform/core/WindowMessaging.h"

#include <QCoreApplication>
#include <QThread>
#include <iostream>

namespace {

constexpr int HandlerFailureExitCode = 1;

// An exception_ptr does not reveal its type; rethrowing it into typed handlers does.
bool IsStandard(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool OnUserInterfaceThread() {
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

CLoopExceptionTrap::CLoopExceptionTrap() {
    m_state->previous = Platform::SetExceptionReporter(
        [state = m_state](const std::string& what) { Report(*state, what); });
}

CLoopExceptionTrap::~CLoopExceptionTrap() {
    Platform::SetExceptionReporter(m_state->previous);
}

void CLoopExceptionTrap::Rethrow() const {
    if (m_state->kept)
        std::rethrow_exception(m_state->kept);
}

// Called inside the catch block that caught it, so the exception is current.
void CLoopExceptionTrap::Report(CState& state, const std::string& what) {
    const std::exception_ptr error = std::current_exception();
    // The kept exception is touched only past this thread check, so it needs no lock.
    if (!OnUserInterfaceThread() || !error) {
        if (state.previous)
            state.previous(what);
        else
            std::cerr << "unhandled exception in an event or message handler: " << what << '\n';
        return;
    }
    if (!IsStandard(error))
        Platform::CrashAndExit(0, nullptr, "an exception of unknown type in a window handler");
    // A quit message is already on its way; later exceptions are dropped.
    if (state.kept)
        return;
    state.kept = error;
    Platform::PostQuitMessage(HandlerFailureExitCode);
}

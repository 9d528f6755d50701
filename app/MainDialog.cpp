/*
 * Carries the main window from creation to deletion on the thread's current message loop. A
 * replaceable factory supplies the window object. The trap is made before the window and outlives
 * it, so it also covers reports made while the window is built or deleted.
 */
#include "app/MainDialog.h"

#include "app/InstanceGuard.h"
#include "app/LoopExceptionTrap.h"
#include "app/PlaceholderMainWindow.h"
#include "app/ProgramTexts.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"

#include <stdexcept>

namespace {

constexpr int MainDialogFailureExitCode = 1;

// A local static exists from its first use, whichever caller comes first.
MainWindowFactory& Factory() {
    static MainWindowFactory factory;
    return factory;
}

std::unique_ptr<Platform::CWindowCore> MakeMainWindow() {
    if (Factory())
        return Factory()();
    return std::make_unique<CPlaceholderMainWindow>();
}

} // namespace

void SetMainWindowFactory(MainWindowFactory factory) {
    Factory() = std::move(factory);
}

int RunMainDialog() {
    Platform::CMessageLoop* loop = Platform::CMessageLoop::Current();
    if (!loop)
        throw std::logic_error("RunMainDialog needs the user-interface thread's message loop");
    CLoopExceptionTrap trap;
    std::unique_ptr<Platform::CWindowCore> window = MakeMainWindow();
    // A factory that returns null is handled like a failed Create.
    if (!window || !window->Create(nullptr)) {
        // Nothing was shown: this is a failed start, not a normal end.
        Platform::MessageBox(nullptr, MainDialogFailedText, ProductCaption,
                             Platform::MB_OK | Platform::MB_ICONERROR);
        return MainDialogFailureExitCode;
    }
    TheInstanceGuard.SetMainWindow(&window->Widget());
    window->Widget().show();
    const int exitCode = loop->Run();
    TheInstanceGuard.SetMainWindow(nullptr);
    window.reset();
    // Comes last so the window's destructor has already run; a kept exception replaces the exit
    // code.
    trap.Rethrow();
    return exitCode;
}

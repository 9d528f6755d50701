#pragma once

#include "platform/ui/WindowCore.h"

#include <functional>
#include <memory>

// Makes the program's main window object (the lobby). The object's
// constructor may start services that its destructor ends (the idle
// monitor); RunMainDialog deletes it after the loop.
using MainWindowFactory = std::function<std::unique_ptr<Platform::CWindowCore>()>;

// Replaces the factory; an empty one restores the placeholder window.
void SetMainWindowFactory(MainWindowFactory factory);

// Makes the main window, creates it without an owner, registers it with the
// single-instance guard, shows it and runs the message loop until the quit
// message; then deletes the window object. Returns the quit message's code,
// or 1 after "Main dialog creation failed!\n" when the window cannot be
// created. A std::exception that a window handler lets out ends the loop and
// is thrown from here once the window object is gone; any other exception
// there ends the process through the crash handler.
int RunMainDialog();

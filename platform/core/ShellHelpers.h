#pragma once

#include <string>
#include <vector>

namespace Platform {

// The folder of the running executable with a trailing "/"; empty when the
// executable's path cannot be read.
std::string GetProgramDirectory();

// Starts the program argv[0] (looked up on PATH) with these arguments, without
// a shell, and does not wait for it. True when the process was started.
bool RunCommandLine(const std::vector<std::string>& argv);

// Why the browser opener refuses the address; empty when it would open it.
// Only http and https addresses are opened.
std::string BrowserRefusal(const std::string& address);

// The command that opens the address: the browser named by $BROWSER (its first
// entry; "%s" in it stands for the address, which is appended otherwise), else
// xdg-open. Blanks and double quotes in the address are percent-encoded; the
// address is always one argument of its own.
std::vector<std::string> BrowserCommand(const std::string& address);

// Opens an http or https address in the user's browser; true when the browser
// command was started. A refused address is reported on the error stream.
bool OpenUrlInBrowser(const std::string& address);

} // namespace Platform

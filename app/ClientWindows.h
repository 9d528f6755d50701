#pragma once

#include <filesystem>

// Makes the program's windows the client's own: the lobby as the main window
// (reading clientIni; empty: "Client.ini" next to the program), the
// tournament lobbies' table windows and their cashier. Runs before the
// program's body, on the user-interface thread.
void InstallClientWindows(const std::filesystem::path& clientIni = {});

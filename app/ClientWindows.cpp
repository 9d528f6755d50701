/*
 * Plugs the client's own windows into three hooks: the main window factory, and the table factory
 * and cashier runner of the tournament lobby. No window is built during the call; each lambda runs
 * later, when its hook is used. The cashier hook reaches the lobby through the pointer that the
 * first hook registers.
 */
#include "app/ClientWindows.h"

#include "app/MainDialog.h"
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/MainDlg.h"
#include "clients/common/dialogs/TableDlg.h"
#include "clients/common/dialogs/account/AccountCommands.h"
#include "clients/common/dialogs/tournament/TournamentLobbyDlg.h"

void InstallClientWindows(const std::filesystem::path& clientIni) {
    // The path is captured by value, as the factory outlives the caller's argument.
    SetMainWindowFactory([clientIni] {
        auto lobby = std::make_unique<CClientMainDlg>(LobbySettingsSource{clientIni});
        SetMainDlg(lobby.get());
        return lobby;
    });
    CTournamentLobbyDlg::SetTableFactory([](const Poker::CTableInfo& table, CBasicLobby& owner,
                                            CGameConnection* connection,
                                            int tournamentId) -> CBasicChildWindow* {
        auto window = std::make_unique<CTableDlg>(table, &owner, connection,
                                                  static_cast<unsigned>(tournamentId));
        // A table whose Create fails is deleted by the unique_ptr; after success the caller gets a
        // bare pointer.
        if (!window->Create())
            return nullptr;
        return window.release();
    });
    // The tournament lobby's cashier tells the main lobby to open the deposit
    // page, as the lobby's own cashier does.
    CTournamentLobbyDlg::SetCashierRunner(
        [](QWidget& parent, CGameConnection& lobby, const Poker::CMessage* userDetails) {
            CClientMainDlg* main = GetMainDlg();
            ShowCashier(&parent, main ? main->CWindowCore::Handle() : Platform::WindowHandle{},
                        &lobby, userDetails);
        });
}

// The client program: the crash handler first, then the application object,
// the lobby as the main window, the tournament lobbies' table windows and
// cashier, and the start-up body.
#include "app/ClientProgram.h"
#include "app/MainDialog.h"
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/MainDlg.h"
#include "clients/common/dialogs/TableDlg.h"
#include "clients/common/dialogs/account/AccountCommands.h"
#include "clients/common/dialogs/tournament/TournamentLobbyDlg.h"
#include "platform/core/CrashDump.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    Platform::InstallCrashHandler();
    Platform::CApplication application(argc, argv);
    SetMainWindowFactory([] {
        auto lobby = std::make_unique<CClientMainDlg>();
        SetMainDlg(lobby.get());
        return lobby;
    });
    CTournamentLobbyDlg::SetTableFactory([](const Poker::CTableInfo& table, CBasicLobby& owner,
                                            CGameConnection* connection,
                                            int tournamentId) -> CBasicChildWindow* {
        auto window = std::make_unique<CTableDlg>(table, &owner, connection,
                                                  static_cast<unsigned>(tournamentId));
        if (!window->Create())
            return nullptr;
        return window.release();
    });
    // The tournament lobby's cashier tells the main lobby to open the deposit
    // page, as the lobby's own cashier does.
    CTournamentLobbyDlg::SetCashierRunner([](QWidget& parent, CGameConnection& lobby,
                                             const Poker::CMessage* userDetails) {
        CClientMainDlg* main = GetMainDlg();
        ShowCashier(&parent, main ? main->CWindowCore::Handle() : Platform::WindowHandle{},
                    &lobby, userDetails);
    });
    return CClientProgram(CProgramPaths::FromEnvironment()).Run();
}

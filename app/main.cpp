// The client program: the crash handler first, then the application object,
// the lobby as the main window, and the start-up body.
#include "app/ClientProgram.h"
#include "app/MainDialog.h"
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/MainDlg.h"
#include "platform/core/CrashDump.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    Platform::InstallCrashHandler();
    Platform::CApplication application(argc, argv);
    SetMainWindowFactory([] {
        auto lobby = std::make_unique<CClientMainDlg>();
        MainDlg = lobby.get();
        return lobby;
    });
    return CClientProgram(CProgramPaths::FromEnvironment()).Run();
}

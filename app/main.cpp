// The client program: the crash handler first, then the application object,
// the client's windows and the start-up body.
#include "app/ClientProgram.h"
#include "app/ClientWindows.h"
#include "platform/core/CrashDump.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    Platform::InstallCrashHandler();
    Platform::CApplication application(argc, argv);
    InstallClientWindows();
    return CClientProgram(CProgramPaths::FromEnvironment()).Run();
}

// The client program: the crash handler first, then the application object
// and the start-up body.
#include "app/ClientProgram.h"
#include "platform/core/CrashDump.h"
#include "platform/ui/Application.h"

int main(int argc, char** argv) {
    Platform::InstallCrashHandler();
    Platform::CApplication application(argc, argv);
    return CClientProgram(CProgramPaths::FromEnvironment()).Run();
}

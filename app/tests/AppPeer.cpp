// The other process of the program's tests.
//   app_peer guard <folder>  holds the single-instance guard, says "ready",
//                            and "activated" for each request
//   app_peer fault | throw | thread-fault
//                            runs the main loop under the crash handler with a
//                            window whose first message handler faults,
//                            throws an exception of no standard type, or
//                            faults on a thread of its own
//   app_peer fault-without-folder
//                            faults in a current folder that has gone, where
//                            no dump can be written
#include "app/InstanceGuard.h"
#include "app/MainDialog.h"
#include "platform/core/CrashDump.h"
#include "platform/core/WindowMessaging.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr Platform::UINT WM_FAULT = 0x0401;
volatile std::uintptr_t g_badAddress = 16;

void Fault() {
    *reinterpret_cast<volatile int*>(g_badAddress) = 1;
}

class CFaultingWindow : public Platform::CWindow {
public:
    explicit CFaultingWindow(std::string mode) : m_mode(std::move(mode)) {}

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM, Platform::LPARAM,
                              Platform::LRESULT&) override {
        if (message == Platform::WM_INITDIALOG)
            Platform::PostMessage(Handle(), WM_FAULT);
        if (message != WM_FAULT)
            return false;
        if (m_mode == "throw")
            throw 42;
        if (m_mode == "thread-fault")
            std::thread(Fault).join();
        else
            Fault();
        return true;
    }

private:
    std::string m_mode;
};

// A current folder that no longer exists.
void LeaveNoFolder() {
    char pattern[] = "/tmp/app-peer-XXXXXX";
    if (const char* folder = ::mkdtemp(pattern); folder && ::chdir(folder) == 0)
        ::rmdir(folder);
}

int HoldGuard(const std::string& folder) {
    TheInstanceGuard.Open(folder);
    if (TheInstanceGuard.HasOtherInstance())
        return 2;
    TheInstanceGuard.SetActivationObserver([] {
        std::printf("activated\n");
        std::fflush(stdout);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    Platform::InstallCrashHandler();
    Platform::CApplication application(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "guard" && argc > 2)
        return HoldGuard(argv[2]);
    if (mode == "fault-without-folder")
        LeaveNoFolder();
    Platform::CMessageLoop loop;
    SetMainWindowFactory([mode] { return std::make_unique<CFaultingWindow>(mode); });
    return RunMainDialog();
}

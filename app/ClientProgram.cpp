#include "app/ClientProgram.h"

#include "app/InstanceGuard.h"
#include "app/LockedFileUpdate.h"
#include "app/MainDialog.h"
#include "app/ProgramTexts.h"
#include "app/StartupSteps.h"
#include "net/ClientCaFile.h"
#include "net/DavServices.h"
#include "net/GameConnection.h"
#include "net/SocketStartup.h"
#include "platform/core/ShellHelpers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "protocol/TextConverter.h"
#include "skin/SkinResources.h"
#include "skin/res/ResProvider.h"

#include <chrono>
#include <iostream>

namespace {

// How long the end of the run waits for connection threads still writing
// their last messages after the lobby's own close wait.
constexpr std::chrono::seconds ConnectionThreadsWait{10};

// The steps between the socket start and the main window; a std::exception
// from any of them ends the start with the terminated box.
constexpr void (*ServiceSteps[])() = {InitTextConverters, ApplyAppearanceOptions,
                                      CreateCacheFolders};

void ShowError(const std::string& text) {
    Platform::MessageBox(nullptr, text, ProductCaption, Platform::MB_OK | Platform::MB_ICONERROR);
}

} // namespace

CProgramPaths CProgramPaths::FromEnvironment() {
    return {Platform::GetProgramDirectory(), CInstanceGuard::DefaultFolder()};
}

CClientProgram::CClientProgram(CProgramPaths paths, UrlOpener openUrl)
    : m_paths(std::move(paths)),
      m_openUrl(openUrl ? std::move(openUrl) : UrlOpener(Platform::OpenUrlInBrowser)) {}

CClientProgram::~CClientProgram() = default;

int CClientProgram::Run() {
    static constexpr CGate Gates[] = {
        {&CClientProgram::IsOnlyInstance, ExitOtherInstance},
        {&CClientProgram::LoadSkins, ExitSkinFailure},
        {&CClientProgram::PassUpdateGate, ExitFailure},
    };
    // Serves the boxes of the steps and, later, the main window; without it a
    // box closing as the last window would end the application.
    m_loop = std::make_unique<Platform::CMessageLoop>();
    for (const CGate& gate : Gates) {
        if (!(this->*gate.pass)()) {
            ReleaseAll();
            return gate.exitCode;
        }
    }
    FinishLockedFileUpdate(m_paths.programFolder);
    LoadLastSessionAuth();
    const int exitCode = RunServices();
    ReleaseAll();
    return exitCode;
}

bool CClientProgram::IsOnlyInstance() {
    TheInstanceGuard.Open(m_paths.instanceFolder);
    if (!TheInstanceGuard.HasOtherInstance())
        return true;
    TheInstanceGuard.ActivateOtherInstance();
    return false;
}

bool CClientProgram::LoadSkins() {
    try {
        TheSkinResources.Load(m_paths.programFolder);
        TheResProvider.Initialize();
        TheResProvider.Load(m_paths.programFolder + ResFileName);
        return true;
    } catch (const std::exception& error) {
        ShowError(error.what());
        return false;
    }
}

bool CClientProgram::PassUpdateGate() {
    return ::PassUpdateGate(m_paths.programFolder, m_openUrl);
}

int CClientProgram::RunServices() {
    int exitCode = ExitFailure;
    try {
        StartupSockets(true, false, ReadClientCaFile(m_paths.programFolder + ClientIniName));
        try {
            for (const auto step : ServiceSteps)
                step();
            exitCode = RunMainDialog();
        } catch (const std::exception& error) {
            ShowError(error.what() + std::string(TerminatedSuffix));
        }
        StopServices();
    } catch (const std::exception& error) {
        ShowError(error.what());
    }
    DavServices.Close();
    WipeRememberedPassword();
    return exitCode;
}

// The windows are gone; what they started ends before the socket layer does.
void CClientProgram::StopServices() {
    if (!CGameConnection::WaitForAllThreads(ConnectionThreadsWait)) {
        // A thread still uses the SSL contexts: they stay until the process ends.
        std::cerr << "connection threads still running at exit; sockets left open\n";
        return;
    }
    CleanupSockets();
}

void CClientProgram::ReleaseAll() {
    TheSkinResources.Release();
    TheResProvider.Unload();
    TheInstanceGuard.Close();
    m_loop.reset();
}

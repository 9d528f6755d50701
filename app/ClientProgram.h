#pragma once

#include "app/UpdateGate.h"

#include <memory>
#include <string>

namespace Platform {
class CMessageLoop;
}

// Exit codes of the program.
inline constexpr int ExitNormal = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitOtherInstance = 2;
inline constexpr int ExitSkinFailure = 3;

// Where the program finds its files.
struct CProgramPaths {
    // The program's folder, with "/": "Client.ini", "Loader.ini",
    // "LockedFiles.tsv" and the skin ("Resources.xml", "res.xml") lie there.
    std::string programFolder;
    // The single-instance lock's folder.
    std::string instanceFolder;

    // The running executable's folder and the user's runtime folder.
    static CProgramPaths FromEnvironment();
};

// The client's start-up, run and shutdown: the body of main, which tests call
// in-process. Runs on the thread of the application object, once per object.
class CClientProgram {
public:
    explicit CClientProgram(CProgramPaths paths, UrlOpener openUrl = nullptr);
    ~CClientProgram();
    CClientProgram(const CClientProgram&) = delete;
    CClientProgram& operator=(const CClientProgram&) = delete;

    // Every step in order; the exit code.
    int Run();

private:
    // A step that may stop the start with its exit code.
    struct CGate {
        bool (CClientProgram::*pass)();
        int exitCode;
    };

    bool IsOnlyInstance();
    bool LoadSkins();
    bool PassUpdateGate();
    int RunServices();
    void StopServices();
    void ReleaseAll();

    CProgramPaths m_paths;
    UrlOpener m_openUrl;
    std::unique_ptr<Platform::CMessageLoop> m_loop;
};

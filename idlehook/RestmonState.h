#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Restmon {

class CInputListener;
class CSharedSection;

// The library's state in one process. Counting and listening are per process:
// a process killed without RestmonTerm takes only its own listener away, and
// every listener writes the one shared tick.
class CRestmonState {
public:
    static CRestmonState& Instance();
    ~CRestmonState();

    // True while this process's listener runs; on failure false, with
    // nothing of the call left behind and the reason written to stderr.
    bool Init();
    void Term();
    std::uint32_t LastInputTime();

private:
    CRestmonState();
    void StartListening();
    void JoinEndedStarts();
    std::shared_ptr<CSharedSection> SectionOf(const std::string& name);

    // Serialises Init and Term; held while a listener starts (at most the
    // start bound).
    std::mutex m_callLock;
    unsigned m_initCount = 0;                   // guarded by m_callLock
    std::unique_ptr<CInputListener> m_listener; // guarded by m_callLock
    // Starts abandoned while an X server did not answer, kept until their
    // threads end so that they are joined.
    std::vector<std::unique_ptr<CInputListener>> m_abandoned; // guarded by m_callLock

    // Held only briefly, so that reading the tick never waits for a start.
    std::mutex m_sectionLock;
    std::shared_ptr<CSharedSection> m_section; // guarded by m_sectionLock
};

} // namespace Restmon

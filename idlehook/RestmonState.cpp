#include "idlehook/RestmonState.h"

#include "idlehook/InputListener.h"
#include "idlehook/InputTick.h"
#include "idlehook/SharedSection.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Restmon {

namespace {

// RestmonInit returns within about 2 s, whatever DISPLAY holds.
constexpr std::chrono::milliseconds StartBound{1800};

std::string CurrentDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display ? display : "";
}

} // namespace

CRestmonState& CRestmonState::Instance() {
    static CRestmonState state;
    return state;
}

CRestmonState::CRestmonState() = default;

// A process that never called RestmonTerm still closes its connections.
CRestmonState::~CRestmonState() = default;

bool CRestmonState::Init() {
    std::lock_guard lock(m_callLock);
    JoinEndedStarts();
    try {
        if (!m_listener || !m_listener->IsListening()) {
            // The first Init, or one after the X server went away: a fresh
            // listener, and the tick of its start.
            m_listener.reset();
            StartListening();
        }
        ++m_initCount;
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "Restmon initialization failed: %s\n", error.what());
        return false;
    }
}

void CRestmonState::Term() {
    std::lock_guard lock(m_callLock);
    JoinEndedStarts();
    if (m_initCount == 0)
        return;
    if (--m_initCount == 0)
        m_listener.reset();
}

std::uint32_t CRestmonState::LastInputTime() {
    std::string name;
    try {
        name = CSharedSection::NameFor(CurrentDisplay());
    } catch (const std::exception&) {
        // No usable DISPLAY: the section mapped last, if any.
    }
    const auto section = SectionOf(name);
    return section ? section->LastInputTick().load(std::memory_order_relaxed) : 0;
}

void CRestmonState::StartListening() {
    const auto deadline = std::chrono::steady_clock::now() + StartBound;
    const std::string display = CurrentDisplay();
    auto section = std::make_shared<CSharedSection>(CSharedSection::NameFor(display),
                                                    CSharedSection::Mode::OpenOrCreate);
    auto listener = std::make_unique<CInputListener>(display, section);
    try {
        listener->WaitUntilListening(deadline);
    } catch (const std::exception&) {
        if (!listener->CanBeJoined())
            m_abandoned.push_back(std::move(listener));
        throw;
    }
    m_listener = std::move(listener);
    section->LastInputTick().store(CurrentInputTick(), std::memory_order_relaxed);
    std::lock_guard lock(m_sectionLock);
    m_section = std::move(section);
}

void CRestmonState::JoinEndedStarts() {
    std::erase_if(m_abandoned, [](const auto& listener) { return listener->CanBeJoined(); });
}

// The section of this name, mapped once; none when no process of this user
// ever listened on that display. An empty name keeps the one mapped last.
std::shared_ptr<CSharedSection> CRestmonState::SectionOf(const std::string& name) {
    std::lock_guard lock(m_sectionLock);
    if (name.empty() || (m_section && m_section->Name() == name))
        return m_section;
    try {
        m_section = std::make_shared<CSharedSection>(name, CSharedSection::Mode::OpenExisting);
    } catch (const std::exception&) {
        return nullptr;
    }
    return m_section;
}

} // namespace Restmon

#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace Restmon {

// The record every process of one user on one display maps. A lock-free atomic
// is a plain word in memory, so it works across processes.
struct RestmonSharedData {
    std::atomic<std::uint32_t> lastInputTick;
};
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);

// The POSIX shared-memory object of a display: created mode 0600, and opened
// only when it belongs to this user, has that mode and the record's size.
// Failures throw std::runtime_error with the reason.
class CSharedSection {
public:
    // "/orbelle-restmon.<uid>.<display>", the screen number left out (one X
    // server records the input of all its screens). Throws for an empty or
    // overlong display name.
    static std::string NameFor(const std::string& display);

    enum class Mode { OpenOrCreate, OpenExisting };
    CSharedSection(const std::string& name, Mode mode);
    ~CSharedSection();
    CSharedSection(const CSharedSection&) = delete;
    CSharedSection& operator=(const CSharedSection&) = delete;

    const std::string& Name() const { return m_name; }
    std::atomic<std::uint32_t>& LastInputTick() { return m_data->lastInputTick; }

private:
    int OpenObject(Mode mode) const;
    void CheckObject(int fd) const;

    std::string m_name;
    RestmonSharedData* m_data = nullptr;
};

} // namespace Restmon

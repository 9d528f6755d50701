#include "net/NameLookup.h"

#include "net/OrbSocket.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// What the caller and the look-up thread share; the last to let go frees it.
struct SLookupSlot {
    std::mutex lock; // guards the two below
    std::condition_variable ended;
    bool done = false;
    std::optional<CSocketAddress> address;
};

} // namespace

CNameLookup::CNameLookup(std::chrono::milliseconds bound, Resolver resolver)
    : m_bound(bound), m_resolver(resolver ? std::move(resolver) : &COrbSocket::ResolveAddress) {}

std::optional<CSocketAddress> CNameLookup::Find(const std::string& host, std::uint16_t port) const {
    if (CSocketAddress::IsDotted(host))
        return CSocketAddress(host, port);
    auto slot = std::make_shared<SLookupSlot>();
    try {
        // The NameLookupThread: owns a share of the slot and copies of what it reads.
        std::thread([slot, resolver = m_resolver, host, port] {
            std::optional<CSocketAddress> found;
            try {
                found = resolver(host, port);
            } catch (...) {
            }
            std::lock_guard lock(slot->lock);
            slot->address = found;
            slot->done = true;
            slot->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    std::unique_lock lock(slot->lock);
    slot->ended.wait_for(lock, m_bound, [&] { return slot->done; });
    return slot->address;
}

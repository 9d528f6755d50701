#pragma once

#include "tools/testserver/Scenario.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace TestServer {

// Picks the rule that answers a request and counts its uses over every
// connection of a server. Owned by the server; connection threads call
// Take, which holds the lock only while it counts.
class CRuleBook {
public:
    // rules must outlive the book (they belong to the server's scenario).
    explicit CRuleBook(const std::vector<SRequestRule>& rules)
        : m_rules(rules), m_used(rules.size(), 0) {}

    // The actions of the first rule for this type with uses left, one use
    // taken; none when no rule answers.
    const Actions* Take(std::string_view type,
                        const std::map<std::string, std::string>& fields = {});

private:
    const std::vector<SRequestRule>& m_rules;
    std::mutex m_lock; // guards m_used
    std::vector<int> m_used;
};

// Messages that a test pushes to every connection open at the time; each
// connection performs the pushes it has not yet performed, in order.
class CPushBox {
public:
    void Push(Actions actions);
    std::size_t Count() const;
    // The pushes from index `from` on.
    std::vector<Actions> From(std::size_t from) const;

private:
    mutable std::mutex m_lock; // guards m_pushed
    std::vector<Actions> m_pushed;
};

} // namespace TestServer

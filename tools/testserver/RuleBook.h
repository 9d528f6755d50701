#pragma once

#include "tools/testserver/Scenario.h"

#include <mutex>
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
    const Actions* Take(std::string_view type);

private:
    const std::vector<SRequestRule>& m_rules;
    std::mutex m_lock; // guards m_used
    std::vector<int> m_used;
};

} // namespace TestServer

#include "tools/testserver/RuleBook.h"

namespace TestServer {

const Actions* CRuleBook::Take(std::string_view type) {
    std::lock_guard lock(m_lock);
    for (std::size_t i = 0; i < m_rules.size(); ++i) {
        const SRequestRule& rule = m_rules[i];
        if (rule.type != type || (rule.times != 0 && m_used[i] >= rule.times))
            continue;
        ++m_used[i];
        return &rule.actions;
    }
    return nullptr;
}

} // namespace TestServer

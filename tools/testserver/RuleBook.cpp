/*
 * Chooses the actions for a request and keeps the pushes that connections catch up on. Pushes are
 * never removed, so an index into them stays valid: a connection that has performed 2 of 5 asks
 * From(2) and gets copies of the last 3.
 */
#include "tools/testserver/RuleBook.h"

namespace TestServer {

namespace {

// A condition on a field the request lacks fails; an empty "when" matches every request.
bool Matches(const std::map<std::string, std::string>& when,
             const std::map<std::string, std::string>& fields) {
    for (const auto& [name, value] : when) {
        const auto it = fields.find(name);
        if (it == fields.end() || it->second != value)
            return false;
    }
    return true;
}

} // namespace

void CPushBox::Push(Actions actions) {
    std::lock_guard lock(m_lock);
    m_pushed.push_back(std::move(actions));
}

std::size_t CPushBox::Count() const {
    std::lock_guard lock(m_lock);
    return m_pushed.size();
}

std::vector<Actions> CPushBox::From(std::size_t from) const {
    std::lock_guard lock(m_lock);
    if (from >= m_pushed.size())
        return {};
    return {m_pushed.begin() + static_cast<std::ptrdiff_t>(from), m_pushed.end()};
}

const Actions* CRuleBook::Take(std::string_view type,
                               const std::map<std::string, std::string>& fields) {
    std::lock_guard lock(m_lock);
    for (std::size_t i = 0; i < m_rules.size(); ++i) {
        const SRequestRule& rule = m_rules[i];
        // times 0 means no limit; with times 2 the third request falls through to a later rule.
        if (rule.type != type || (rule.times != 0 && m_used[i] >= rule.times) ||
            !Matches(rule.when, fields))
            continue;
        ++m_used[i];
        // Points into the scenario's rules, not into guarded state, so it stays usable after the
        // lock is released.
        return &rule.actions;
    }
    return nullptr;
}

} // namespace TestServer

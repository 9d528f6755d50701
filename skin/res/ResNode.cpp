/*
 * Turns one element into a node and builds its children when a lookup first needs them.
 * Construction reads only the node's own records, taking the parent's first style, first box and
 * path as bases. A child lookup then constructs all children in one pass, each parsing itself
 * against this node. The element handle is needed only until that pass succeeds; the records and
 * built children do not depend on it.
 */
#include "skin/res/ResNode.h"

#include "skin/res/ElementReaders.h"
#include "skin/res/ResException.h"

#include <string_view>

namespace Res {

namespace {

// The declared records, or the one stand-in when the element declares none.
template <class Record, class... Base>
void LoadOr(CResCollection<Record>& records, const Record& fallback, pugi::xml_node element,
            std::string_view tag, const Base*... base) {
    records.Load(element, tag, base...);
    if (records.Empty())
        records.Add(fallback);
}

bool IsNodeTag(std::string_view tag) {
    return tag == "res" || tag == "res-set";
}

} // namespace

CResNode::CResNode(pugi::xml_node element, const CResNode* parent)
    : m_pNode(element), m_parent(parent) {
    Parse();
}

void CResNode::Parse() {
    if (!m_pNode)
        throw InternalCheckError("m_pNode is NULL", __LINE__);
    ReadElementName(m_pNode, m_name);
    ReadAttribute(m_pNode, "type", m_type);

    // First cannot fail here: a parent is a parsed node, and parsing leaves at least one record in
    // each collection.
    const CResStyle* style = m_parent ? &m_parent->m_styles.First() : nullptr;
    const CResPos* position = m_parent ? &m_parent->m_positions.First() : nullptr;
    const CResPath* path = m_parent ? &m_parent->m_path : nullptr;
    // The parent's first style serves twice: copied whole when the element has none, or as the
    // base of each style declared. Several styles do not build on one another.
    LoadOr(m_styles, style ? *style : CResStyle{}, m_pNode, "style", style);
    // An inherited box is copied, not offset again: under a parent at 5,6 a node without a box is
    // also at 5,6, while one declaring x 1 is at 6.
    LoadOr(m_positions, position ? *position : CResPos{}, m_pNode, "pos", position);
    // The parent's path, not this node's own: a node's "path" is the folder
    // of its descendants' files.
    LoadOr(m_files, CResFile{}, m_pNode, "file", path);
    LoadOr(m_params, CResParams{}, m_pNode, "params");
    LoadOr(m_texts, CResText{}, m_pNode, "text");
    LoadOr(m_defs, CResDef{}, m_pNode, "def");

    CResPath ownPath = path ? *path : CResPath{};
    if (const pugi::xml_node element = FindChildElement(m_pNode, "path")) {
        // Starts blank, so that of the parent's path only its src, joined in by Parse, plays a
        // part: "icons" under "img" gives "img/icons".
        ownPath = CResPath{};
        ownPath.Parse(element, path);
    }
    m_path = std::move(ownPath);
}

CResNode* CResNode::GetChild(const std::string& name) {
    if (!m_childrenLoaded)
        LoadChildren();
    if (CResNode* child = FindChild(name))
        return child;
    throw CResException("Child node " + name + " could not be found in " + GetPathText());
}

void CResNode::LoadChildren() {
    if (!m_pNode)
        throw InternalCheckError("m_pNode is NULL", __LINE__);
    // Drops children left by an attempt that threw, which would otherwise count as duplicates now.
    m_children.clear();
    std::string_view kind;
    for (const pugi::xml_node element : m_pNode.children()) {
        const std::string_view tag = element.name();
        if (element.type() != pugi::node_element || !IsNodeTag(tag))
            continue;
        if (kind.empty())
            kind = tag;
        else if (tag != kind)
            throw CResException("The 'res' and 'res-set' are mixed in " + GetPathText());
        // The child reads its records at once but not its own children, so a bad record in one
        // child fails the lookup of its siblings too.
        auto child = std::make_unique<CResNode>(element, this);
        if (FindChild(child->m_name))
            throw CResException("Element with name '" + child->m_name + "' is already exists in " +
                                GetPathText());
        m_children.push_back(std::move(child));
    }
    // Set last, so that an exception above leaves the next lookup to try again.
    m_childrenLoaded = true;
}

std::string CResNode::GetPathText() const {
    std::string text;
    // Walks up to the root, putting each name in front. The root's name is included, as in
    // "/root/group/leaf", though lookup paths leave it out.
    for (const CResNode* node = this; node; node = node->m_parent)
        text.insert(0, "/" + node->m_name);
    return text;
}

void CResNode::ReleaseElements() {
    for (const auto& child : m_children)
        child->ReleaseElements();
    m_pNode = pugi::xml_node();
}

CResNode* CResNode::FindChild(const std::string& name) const {
    for (const auto& child : m_children)
        if (child->m_name == name)
            return child.get();
    return nullptr;
}

} // namespace Res

#pragma once

#include "skin/res/ResCollection.h"
#include "skin/res/ResDef.h"
#include "skin/res/ResFile.h"
#include "skin/res/ResParams.h"
#include "skin/res/ResPath.h"
#include "skin/res/ResPos.h"
#include "skin/res/ResStyle.h"
#include "skin/res/ResText.h"

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Res {

// One "res-set" or "res" element of res.xml with the records of its own
// child elements. Its children are built all at once, the first time a
// lookup passes through it; they are owned here, each at a fixed address, so
// a node pointer handed out stays valid as long as the tree. A node is never
// copied.
class CResNode {
public:
    // An empty node: no element, no records.
    CResNode() = default;
    // Parses the element; the parent, not owned, is null for the root.
    CResNode(pugi::xml_node element, const CResNode* parent);
    CResNode(const CResNode&) = delete;
    CResNode& operator=(const CResNode&) = delete;

    // The first child of that name, loading the children first when they
    // are not; "Child node <name> could not be found in <path text>".
    CResNode* GetChild(const std::string& name);

    // "/" + the names from the root's down to this node's, joined by "/".
    std::string GetPathText() const;

    // Forgets the elements of this node and of every child built so far,
    // before their document goes; the records stay readable.
    void ReleaseElements();

    const std::string& Name() const { return m_name; }
    const std::string& Type() const { return m_type; }
    const CResCollection<CResStyle>& Styles() const { return m_styles; }
    const CResCollection<CResPos>& Positions() const { return m_positions; }
    const CResCollection<CResFile>& Files() const { return m_files; }
    const CResCollection<CResText>& Texts() const { return m_texts; }
    const CResCollection<CResDef>& Defs() const { return m_defs; }
    const CResCollection<CResParams>& Params() const { return m_params; }
    const CResPath& Path() const { return m_path; }
    const CResNode* Parent() const { return m_parent; }

private:
    // Both run only from the constructor and the first lookup through the
    // node, so no record or child handed out is ever rebuilt under a caller.

    // Reads the element into the node. Afterwards each of the six
    // collections holds at least one record, inherited or empty.
    void Parse();
    // Builds every child node. A failure (mixed "res" and "res-set", two
    // children of one name, a bad record in a child) leaves the node
    // unloaded, so that the next lookup starts over.
    void LoadChildren();
    CResNode* FindChild(const std::string& name) const;

    std::string m_name;
    std::string m_type;
    CResCollection<CResStyle> m_styles;
    CResCollection<CResPos> m_positions;
    CResCollection<CResFile> m_files;
    CResCollection<CResText> m_texts;
    CResCollection<CResDef> m_defs;
    CResCollection<CResParams> m_params;
    CResPath m_path;
    std::vector<std::unique_ptr<CResNode>> m_children;
    bool m_childrenLoaded = false;
    // A handle into the provider's document, null once the document is gone.
    pugi::xml_node m_pNode;
    const CResNode* m_parent = nullptr;
};

} // namespace Res

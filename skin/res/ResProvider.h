#pragma once

#include "skin/res/ResNode.h"

#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace Res {

// The skin document res.xml as a tree of nodes addressed by path, such as
// "/login/form/btn_login". The document is parsed once; nodes below the root
// are built the first time a lookup passes through their parent. Every node
// pointer handed out stays valid for the provider's life, also after Unload
// and across a later Load. User-interface thread only.
class CResProvider {
public:
    CResProvider();
    ~CResProvider();
    CResProvider(const CResProvider&) = delete;
    CResProvider& operator=(const CResProvider&) = delete;

    // Creates the document; a second time: "XML document is already
    // initialized".
    void Initialize();

    // Parses the file as every skin document is parsed, then reads the root.
    // A missing, unreadable or malformed file: "Error loading file:" directly
    // followed by the path. Without a document: "XML document is not
    // initialized". A failure leaves the provider as it was.
    void Load(const std::string& path);

    // Builds the root node from the document's first "res-set" element;
    // "Could not find root node" when there is none.
    void LoadRoot();

    // The node at the path: parts split at "/" and "\" alike, empty parts
    // dropped, the first part naming a child of the root, so "/" is the root.
    // "Resources are not loaded into the provider" before a load, "The path
    // is empty" for "".
    CResNode* GetNode(const std::string& path);

    // Lets the document go. Nodes already visited stay readable; a lookup
    // that would build new nodes fails. Harmless a second time.
    void Unload();

    // A record's src as a file name to open: "\" read as "/", and a relative
    // name taken from the folder of the loaded res.xml rather than from the
    // working folder. An empty src stays empty.
    std::string ResolvePath(const std::string& src) const;

private:
    void RequireDocument() const;

    std::unique_ptr<pugi::xml_document> m_document;
    std::unique_ptr<CResNode> m_root;
    // Roots replaced by a later load, kept for the pointers into them.
    std::vector<std::unique_ptr<CResNode>> m_replacedRoots;
    bool m_loaded = false;
    std::string m_filePath;
    std::filesystem::path m_folder;
};

} // namespace Res

// The process's one provider.
extern Res::CResProvider TheResProvider;

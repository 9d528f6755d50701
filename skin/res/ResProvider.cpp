/*
 * Loads the skin document and answers path lookups by walking down from the root node, one part at
 * a time. Initialize must come before Load, and Load before GetNode. Nodes hold handles into the
 * document, so they are made to forget them before that document is destroyed. Replaced roots are
 * kept, because callers may still point into their trees.
 */
#include "skin/res/ResProvider.h"

#include "protocol/XmlHelpers.h"
#include "skin/res/ElementReaders.h"
#include "skin/res/ResException.h"
#include "skin/res/ResTexts.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <system_error>

Res::CResProvider TheResProvider;

namespace Res {

namespace {

// The whole file, or nullopt when it cannot be read (a folder, say): stdio,
// which reports a failed read rather than throwing from inside a stream.
std::optional<std::string> ReadFile(const std::string& path) {
    // The owner closes the file on every return path, and does not call fclose when the open
    // failed.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               std::fclose);
    if (!file)
        return std::nullopt;
    std::string text;
    char block[4096];
    std::size_t count;
    while ((count = std::fread(block, 1, sizeof block, file.get())) > 0)
        text.append(block, count);
    // A zero count means either the end of the file or a read error; only ferror tells them apart.
    if (std::ferror(file.get()))
        return std::nullopt;
    return text;
}

std::unique_ptr<pugi::xml_document> ReadDocument(const std::string& path) {
    const std::optional<std::string> text = ReadFile(path);
    std::unique_ptr<pugi::xml_document> document =
        text ? ParseXmlText(*text, XmlParseMode::Document) : nullptr;
    if (!document)
        throw CResException("Error loading file:" + path);
    return document;
}

std::filesystem::path FolderOf(const std::string& path) {
    // The error code overload does not throw for a filesystem error; the path as given then serves
    // instead.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : absolute).parent_path();
}

} // namespace

// An empty root from the start lets LoadRoot and Unload release elements without a null test.
CResProvider::CResProvider() : m_root(std::make_unique<CResNode>()) {}

CResProvider::~CResProvider() {
    Unload();
}

void CResProvider::Initialize() {
    if (m_document)
        throw CResException("XML document is already initialized");
    m_document = std::make_unique<pugi::xml_document>();
}

void CResProvider::Load(const std::string& path) {
    RequireDocument();
    // Read and parsed before anything is replaced, so a bad file leaves the current document in
    // place.
    std::unique_ptr<pugi::xml_document> document = ReadDocument(path);
    // The local now owns the old document and keeps it alive until the old tree has let go of its
    // elements, or until it is swapped back after a failure.
    m_document.swap(document);
    try {
        LoadRoot();
    } catch (...) {
        m_document.swap(document);
        throw;
    }
    // Set only after LoadRoot, which takes the flag to mean that the root it replaces came from an
    // earlier load.
    m_loaded = true;
    m_filePath = path;
    m_folder = FolderOf(path);
}

void CResProvider::LoadRoot() {
    RequireDocument();
    const pugi::xml_node element = FindChildElement(*m_document, "res-set");
    if (!element)
        throw CResException("Could not find root node");
    // Built before the old root is touched, since a bad record in the new root throws here.
    auto root = std::make_unique<CResNode>(element, nullptr);
    // The old tree's elements may belong to the document just replaced; once
    // it was loaded, callers may hold pointers into it.
    m_root->ReleaseElements();
    if (m_loaded)
        m_replacedRoots.push_back(std::move(m_root));
    m_root = std::move(root);
}

CResNode* CResProvider::GetNode(const std::string& path) {
    if (!m_loaded)
        throw CResException("Resources are not loaded into the provider");
    if (path.empty())
        throw CResException("The path is empty");
    CResNode* node = m_root.get();
    // "/" yields no parts, so the loop does not run and the root is returned.
    for (const std::string& part : SplitPath(path, "\\/"))
        node = node->GetChild(part);
    return node;
}

void CResProvider::Unload() {
    if (!m_document)
        return;
    // Must precede the reset, which destroys what the handles point to. The loaded flag stays set,
    // so nodes already built can still be looked up.
    m_root->ReleaseElements();
    m_document.reset();
}

std::string CResProvider::ResolvePath(const std::string& src) const {
    std::string path = src;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path.front() == '/')
        return path;
    return (m_folder / path).string();
}

void CResProvider::RequireDocument() const {
    if (!m_document)
        throw CResException("XML document is not initialized");
}

} // namespace Res

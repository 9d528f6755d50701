// Loads fuzzed input as res.xml, looks up the path of every node the
// document names and paths put together from those names at random, and
// reads every collection of every node reached, before and after unloading.
// Every input must end in records or in the provider's own failures (its
// exception or the document access's), never in a crash or a leak.
#include "protocol/XmlHelpers.h"
#include "skin/dom/ComError.h"
#include "skin/res/ResException.h"
#include "skin/res/ResProvider.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// One in-memory file, rewritten for every input.
struct CMemoryFile {
    CMemoryFile()
        : fd(memfd_create("fuzz_res", MFD_CLOEXEC)), path("/proc/self/fd/" + std::to_string(fd)) {}
    void Store(const std::uint8_t* data, std::size_t size) const {
        if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
            __builtin_trap();
    }
    int fd;
    std::string path;
};

template <class Call> void Guarded(Call&& call) {
    try {
        call();
    } catch (const Res::CResException&) {
    } catch (const CComError&) {
    }
}

// The path of every "res" and "res-set" element below the root, from the
// names as written; a walk with a stack, since input may nest deeply.
std::vector<std::string> NamedPaths(const std::string& text) {
    std::vector<std::string> paths{"/"};
    const auto document = ParseXmlText(text, XmlParseMode::Document);
    if (!document)
        return paths;
    std::vector<std::pair<pugi::xml_node, std::string>> pending{
        {document->child("res-set"), std::string()}};
    while (!pending.empty()) {
        const auto [element, path] = std::move(pending.back());
        pending.pop_back();
        for (const pugi::xml_node child : element.children()) {
            const std::string tag = child.name();
            if (child.type() != pugi::node_element || (tag != "res" && tag != "res-set"))
                continue;
            pending.emplace_back(child, path + "/" + child.attribute("name").value());
            paths.push_back(pending.back().second);
        }
    }
    return paths;
}

// Paths joined from the parts of named ones, chosen by the input's bytes.
std::vector<std::string> MixedPaths(const std::vector<std::string>& named, const std::uint8_t* data,
                                    std::size_t size) {
    static const char* const separators[] = {"/", "\\", "//", "/\\"};
    std::vector<std::string> paths{"", "\\", "//x"};
    for (std::size_t i = 0; i + 2 < size && paths.size() < 32; i += 3) {
        const std::string& first = named[data[i] % named.size()];
        const std::string& second = named[data[i + 1] % named.size()];
        paths.push_back(first + separators[data[i + 2] % 4] + second.substr(second.rfind('/') + 1));
    }
    return paths;
}

template <class Records> void ReadCollection(const Records& records) {
    Guarded([&] { (void)records.First(); });
    Guarded([&] { (void)records.Find("\x01missing"); });
    for (const auto& record : records.Records())
        Guarded([&] { (void)records.Find(record.name); });
}

void ReadNode(const Res::CResProvider& provider, const Res::CResNode& node) {
    (void)node.GetPathText();
    ReadCollection(node.Styles());
    ReadCollection(node.Positions());
    ReadCollection(node.Files());
    ReadCollection(node.Texts());
    ReadCollection(node.Defs());
    ReadCollection(node.Params());
    for (const Res::CResFile& file : node.Files().Records())
        (void)provider.ResolvePath(file.src);
    for (const Res::CResParams& params : node.Params().Records())
        for (const auto& [key, value] : params.values) {
            (void)params.GetInt(key);
            (void)params.GetBool(key);
        }
}

void LookUp(Res::CResProvider& provider, const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        Guarded([&] { ReadNode(provider, *provider.GetNode(path)); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CMemoryFile file;
    file.Store(data, size);
    Res::CResProvider provider;
    provider.Initialize();
    Guarded([&] { provider.Load(file.path); });

    const std::vector<std::string> named =
        NamedPaths(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> mixed = MixedPaths(named, data, size);
    LookUp(provider, named);
    LookUp(provider, mixed);
    provider.Unload();
    LookUp(provider, mixed);
    LookUp(provider, named);
    return 0;
}

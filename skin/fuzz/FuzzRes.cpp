// Loads fuzzed input as res.xml, looks up the path of every node the
// document names and paths put together from those names at random, and
// reads every collection of every node reached, before and after unloading;
// every node reached also completes a table's graphics. Every input must end
// in records or in the provider's own failures (its exception or the
// document access's, or a picture that does not load), never in a crash or
// a leak. The table graphics need Qt's offscreen platform, which the target
// sets.
#include "protocol/XmlHelpers.h"
#include "skin/dom/ComError.h"
#include "skin/res/ResException.h"
#include "skin/res/ResProvider.h"
#include "skin/table/TableGraphics.h"

#include <QGuiApplication>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string Folder;

// One in-memory file, rewritten for every input, read as the folder's
// res.xml so that its relative names find the pictures beside it.
struct CMemoryFile {
    CMemoryFile() : fd(memfd_create("fuzz_res", MFD_CLOEXEC)), path(Folder + "res.xml") {
        std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(fd), path);
    }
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

// A picture that does not load is a std::runtime_error of the image reader.
void CompleteTable(Res::CResProvider& provider, const std::string& path) {
    CTableGraphics graphics(nullptr, 2);
    Guarded([&] {
        try {
            CTableGraphics::LoadResTableGraphics(provider, path, graphics);
        } catch (const std::runtime_error&) {
        }
    });
}

void LookUp(Res::CResProvider& provider, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        Guarded([&] { ReadNode(provider, *provider.GetNode(path)); });
        CompleteTable(provider, path);
    }
}

void WritePicture(const char* name, int width, int height) {
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(0x80FF0000);
    picture.save(QString::fromStdString(Folder + name), "PNG");
}

} // namespace

// A chip font with a cell height is measured, and Qt's font lookup through
// fontconfig keeps patterns fontconfig never frees (the stacks end in the
// library, which is not instrumented); what the table graphics allocate is
// checked in full.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Made once and kept: Qt's platform and fonts allocate their globals at
    // first use.
    new QGuiApplication(*argc, *argv);
    char folder[] = "/tmp/fuzz_res.XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    Folder = std::string(folder) + "/";
    std::atexit([] { std::filesystem::remove_all(Folder); });
    // A second card set of 4 x 14 cards, a strip of 14 chips, a shadow.
    WritePicture("set.png", 28, 8);
    WritePicture("chips.png", 28, 2);
    WritePicture("a.png", 2, 2);
    return 0;
}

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

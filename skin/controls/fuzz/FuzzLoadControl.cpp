// Loads every kind of control from every node of a fuzzed res.xml, beside a
// few valid and broken frame strips, then sets a caption and paints it.
// Every input must end in loaded controls or in false from TryLoadControl
// with the control still hidden, never in a crash or a leak.
//
// pugixml is not instrumented, so random bytes would seldom make a document
// that gets past the parser. An odd first byte writes the rest as the file
// itself; an even one builds a well-formed document from the rest, each byte
// choosing a piece of a skin from the table below.
#include "skin/controls/ButtonControl.h"
#include "skin/controls/CheckBoxControl.h"
#include "skin/controls/ControlsBackground.h"
#include "skin/controls/EditControl.h"
#include "skin/controls/HyperlinkControl.h"
#include "skin/controls/ImgLabelControl.h"
#include "skin/controls/LabelControl.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/res/ResProvider.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct CPiece {
    enum Kind { Open, Leaf, Close };
    Kind kind;
    const char* text;
};

constexpr std::array<CPiece, 36> Pieces{{
    {CPiece::Open, R"(<res-set name="a">)"},
    {CPiece::Open, R"(<res-set name="b">)"},
    {CPiece::Open, R"(<res name="c">)"},
    {CPiece::Open, R"(<res name="d">)"},
    {CPiece::Open, R"(<res>)"},
    {CPiece::Close, ""},
    {CPiece::Close, ""},
    {CPiece::Close, ""},
    {CPiece::Leaf, R"(<path src="sub"/>)"},
    {CPiece::Leaf, R"(<path src="" absolute="true"/>)"},
    {CPiece::Leaf, R"(<file src="ok.png"/>)"},
    {CPiece::Leaf, R"(<file src="ok.png" absolute="true"/>)"},
    {CPiece::Leaf, R"(<file src="tiny.png" absolute="true"/>)"},
    {CPiece::Leaf, R"(<file src="palette.png" absolute="true"/>)"},
    {CPiece::Leaf, R"(<file src="cut.png" absolute="true"/>)"},
    {CPiece::Leaf, R"(<file src="missing.png"/>)"},
    {CPiece::Leaf, R"(<file name="f" src=""/>)"},
    {CPiece::Leaf, R"(<pos x="10" y="20" w="60" h="30" align="center" valign="middle"/>)"},
    {CPiece::Leaf, R"(<pos x="-5" y="3" w="0" h="0" align="right" valign="bottom"/>)"},
    {CPiece::Leaf, R"(<pos x="2147483647" y="-2147483648" w="-2147483648" h="2147483647"
                          align="right" valign="middle" absolute="true"/>)"},
    {CPiece::Leaf, R"(<pos name="p" x="abc"/>)"},
    {CPiece::Leaf, R"(<style font-name="DejaVu Sans" font-size="9" color="#FF8000"/>)"},
    {CPiece::Leaf, R"(<style name="hover" font-weight="bold" font-style="italic"/>)"},
    {CPiece::Leaf, R"(<style name="s" font-size="2147483647" font-weight="-7"/>)"},
    {CPiece::Leaf,
     R"(<style name="t" font-size="0" font-name="an unknown face longer than 31 characters"/>)"},
    {CPiece::Leaf, R"(<style name="u" font-size="x"/>)"},
    {CPiece::Leaf, R"(<text>Caption</text>)"},
    {CPiece::Leaf,
     R"(<text name="long">a very long caption that does not fit into its box</text>)"},
    {CPiece::Leaf, R"(<text name="amp">&amp;OK</text>)"},
    {CPiece::Leaf, R"(<params disabled-transparent="false" autosize="true"/>)"},
    {CPiece::Leaf, R"(<params disabled-transparent="True"/>)"},
    {CPiece::Leaf, R"(<params name="q" autosize="false"/>)"},
    {CPiece::Leaf, R"(<def name="x" value="1"/>)"},
    {CPiece::Leaf, R"(<!--res-->)"},
    {CPiece::Leaf, R"(<?res x?>)"},
    {CPiece::Leaf, R"(words)"},
}};

std::string Built(const std::uint8_t* data, std::size_t size) {
    std::string text = R"(<res-set name="root">)";
    std::vector<std::string> open;
    for (std::size_t i = 0; i < size; ++i) {
        const CPiece& piece = Pieces[data[i] % Pieces.size()];
        if (piece.kind == CPiece::Close) {
            if (!open.empty()) {
                text += "</" + open.back() + ">";
                open.pop_back();
            }
            continue;
        }
        text += piece.text;
        if (piece.kind == CPiece::Open)
            open.push_back(std::string(piece.text).find("res-set") != std::string::npos ? "res-set"
                                                                                        : "res");
    }
    for (auto name = open.rbegin(); name != open.rend(); ++name)
        text += "</" + *name + ">";
    return text + "</res-set>";
}

// The path of every "res" and "res-set" element below the root, as named;
// at most a few dozen, each loaded into every kind of control.
std::vector<std::string> NodePaths(const std::string& file) {
    std::vector<std::string> paths{"/", "/missing"};
    pugi::xml_document document;
    if (!document.load_file(file.c_str()))
        return paths;
    std::vector<std::pair<pugi::xml_node, std::string>> pending{
        {document.child("res-set"), std::string()}};
    while (!pending.empty() && paths.size() < 48) {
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

std::string Folder;
QWidget* Parent = nullptr;
Controls::CControlsBackground* Background = nullptr;

template <class TControl, class... Flags>
void LoadAndPaint(Res::CResProvider& provider, const std::string& path, Flags... flags) {
    TControl control;
    if (!control.Create(Parent, 1, Background, flags...))
        __builtin_trap();
    const bool loaded = TryLoadControl(provider, path, control);
    if (!loaded && !control.isHidden())
        __builtin_trap();
    // Windows set captions and paint whether or not the skin had the control.
    control.SetText("Remember me");
    control.resize(control.size().boundedTo(QSize(400, 100)));
    (void)control.grab();
}

void LoadEveryKind(Res::CResProvider& provider, const std::string& path) {
    LoadAndPaint<Controls::CButtonControl>(provider, path, true);
    LoadAndPaint<Controls::CCheckBoxControl>(provider, path);
    LoadAndPaint<Controls::CEditControl>(provider, path, false);
    LoadAndPaint<Controls::CHyperlinkControl>(provider, path);
    LoadAndPaint<Controls::CImgLabelControl>(provider, path);
    LoadAndPaint<Controls::CLabelControl>(provider, path);
}

void WritePictures() {
    QImage strip(12, 24, QImage::Format_ARGB32);
    strip.fill(0x80FF0000);
    strip.save(QString::fromStdString(Folder + "ok.png"), "PNG");
    std::filesystem::create_directory(Folder + "sub");
    strip.save(QString::fromStdString(Folder + "sub/ok.png"), "PNG");
    QImage(1, 1, QImage::Format_RGB32).save(QString::fromStdString(Folder + "tiny.png"), "PNG");
    QImage palette(8, 8, QImage::Format_Indexed8);
    palette.setColorTable({0xFF000000});
    palette.fill(0);
    palette.save(QString::fromStdString(Folder + "palette.png"), "PNG");
    std::filesystem::copy_file(Folder + "ok.png", Folder + "cut.png");
    std::filesystem::resize_file(Folder + "cut.png",
                                 std::filesystem::file_size(Folder + "ok.png") / 2);
}

void Run(const std::string& text) {
    const std::string file = Folder + "res.xml";
    std::ofstream(file, std::ios::binary) << text;
    Res::CResProvider provider;
    provider.Initialize();
    try {
        provider.Load(file);
    } catch (...) {
        // The provider's own errors and the document access's: nothing to
        // load controls from.
        return;
    }
    for (const std::string& path : NodePaths(file))
        LoadEveryKind(provider, path);
}

} // namespace

// Qt's font lookup through fontconfig keeps patterns fontconfig never frees
// (the stacks end in the library, which is not instrumented); what the
// controls allocate is checked in full.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Made once and kept: Qt's platform, fonts and image readers allocate
    // their globals at first use.
    new QApplication(*argc, *argv);
    char folder[] = "/tmp/fuzz_load_control.XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    Folder = std::string(folder) + "/";
    std::atexit([] { std::filesystem::remove_all(Folder); });
    WritePictures();
    Parent = new QWidget;
    Background = new Controls::CControlsBackground;
    Background->Picture().LoadPng(Folder + "ok.png");
    // Every piece once, so that what Qt allocates at first use (fonts,
    // image readers) is not taken for a leak of the first input.
    for (const CPiece& piece : Pieces)
        if (piece.kind == CPiece::Leaf)
            Run(std::string(R"(<res-set name="root"><res name="c"><file src="ok.png"/>)") +
                piece.text + "<text>Caption</text></res></res-set>");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    Run(data[0] % 2 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1)
                    : Built(data + 1, size - 1));
    return 0;
}

/*
 * Reads a skin's XML description into a document kept in memory and answers queries from its
 * nodes. Load collects the resource folders, takes the first named skin as the current one and
 * fills the sound table; icons, text lists and options are looked up in the tree on demand. The
 * nodes held are handles into the document, so they are good only until Release. Folders grow by
 * appending relative parts, each closed with a slash, and FilePath turns the result into a path
 * that can be opened.
 */
#include "skin/SkinResources.h"

#include "platform/core/ShellHelpers.h"
#include "platform/core/SystemError.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Painting.h"
#include "platform/ui/SoundPlayer.h"
#include "protocol/XmlHelpers.h"
#include "skin/Alignment.h"
#include "skin/GraphicImagePoint.h"
#include "skin/GraphicText.h"
#include "skin/dom/VariantConversions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

// Built during static initialization, so the constructor only works out a default file path;
// nothing is read until Load.
CSkinResources TheSkinResources;

namespace {

using Node = CSkinResources::Node;

constexpr const char* SkinFileName = "Resources.xml";
constexpr const char* CheckTheFile = "Check that the file exists and has correct format.";
// Formatted texts were once written into a buffer of this size.
constexpr std::size_t MaxFormatted = 1024;

struct CNamedValue {
    const char* name;
    int value;
};

// Sound types of `sounds` and of its `actions` and their ids; an action's id
// is 8 + its action code (the sit-out action, 13, has no sound).
constexpr std::array<CNamedValue, 7> ListSounds{{
    {"movecard", 1},
    {"movemoney", 2},
    {"away", 3},
    {"error", 4},
    {"congratulation", 5},
    {"tablewarning1", 6},
    {"tablewarning2", 7},
}};
// These ids share one map with those of ListSounds and must not clash with them: 1 to 7 there, 9
// to 23 here. 8 itself stays free, because PlaySkinSound takes it as the mark of an action sound.
constexpr std::array<CNamedValue, 14> ActionSounds{{
    {"fold", 9},
    {"check", 10},
    {"call", 11},
    {"ante", 12},
    {"bringin", 13},
    {"smallblind", 14},
    {"bigblind", 15},
    {"bet", 16},
    {"raise", 17},
    {"show", 18},
    {"muck", 19},
    {"wait", 20},
    {"wait-bb", 22},
    {"hide", 23},
}};

// Text list and icon kinds by their upper-cased "type".
constexpr std::array<CNamedValue, 2> TextKinds{{
    {"COUNTRIES", CSkinResources::TextCountries},
    {"STATES", CSkinResources::TextStates},
}};
constexpr std::array<CNamedValue, 2> IconKinds{{
    {"CLIENT", CSkinResources::IconClient},
    {"LOADER", CSkinResources::IconLoader},
}};
constexpr int ActionSoundBase = 8;

// The value of the exact name; 0 for a name the table does not hold.
int ValueOf(std::span<const CNamedValue> table, const std::string& name) {
    // An entry with the value 0 could not be told from a missing name; ReadSoundList, for one,
    // skips a sound on 0.
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const CNamedValue& entry) { return name == entry.name; });
    return found == table.end() ? 0 : found->value;
}

std::string UpperCase(std::string text) {
    // The character goes in as unsigned because toupper is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Whether the "type" names that kind in any letter case.
bool IsKind(std::span<const CNamedValue> kinds, const std::string& type, int kind) {
    // Kind 0 is refused first: ValueOf gives 0 for an unknown type too, so the two would otherwise
    // match.
    return kind != 0 && ValueOf(kinds, UpperCase(type)) == kind;
}

// Keeps at most 1023 characters and the terminating zero; a longer text loses its end.
std::string Formatted(const char* format, va_list args) {
    char text[MaxFormatted];
    std::vsnprintf(text, sizeof text, format, args);
    return text;
}

// Processing instructions have names too; only elements count.
bool IsElementNamed(Node node, const std::string& name) {
    return node.type() == pugi::node_element && name == node.name();
}

// Without this check a null node would pass for one without children, since pugixml lets a null
// node be walked as an empty list.
void RequireNode(Node node) {
    if (!node)
        throw CComError(CComError::Pointer);
}

// A missing attribute also reads as an empty string in pugixml, so its presence is tested first;
// otherwise it would equal an empty value.
bool AttributeEquals(Node node, const std::string& name, const std::string& value) {
    const pugi::xml_attribute attribute = node.attribute(name.c_str());
    return attribute && value == attribute.value();
}

// Null when the file cannot be opened or is empty: streaming a buffer that yields no characters
// sets the fail bit. Load reports null as a load error.
std::unique_ptr<pugi::xml_document> ReadDocument(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (!file || !(text << file.rdbuf()))
        return nullptr;
    return ParseXmlText(text.str(), XmlParseMode::Document);
}

// A failure gives an empty string, not an exception, and AddBackslash leaves an empty string as it
// is.
std::string CurrentFolder() {
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    CSkinResources::AddBackslash(folder);
    return folder;
}

// Closes the file it holds when it goes.
class CFileDescriptor {
public:
    // Takes over the descriptor. The negative value of a failed open may be held as well and is
    // not closed.
    explicit CFileDescriptor(int fd) : m_fd(fd) {}
    ~CFileDescriptor() {
        if (m_fd >= 0)
            close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

std::string ReadWholeFile(const std::string& path) {
    // Non-blocking, so that a pipe in the skin's place cannot stall the
    // windows; it reads as empty.
    const CFileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (file.Get() < 0 || fstat(file.Get(), &info) != 0)
        Platform::ThrowLastWindowsError();
    if (info.st_size == 0)
        throw std::runtime_error("The file is empty.");
    std::string buffer(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    // One read may deliver fewer bytes than asked for, so the loop goes on from where the last one
    // stopped until the size given by fstat is reached.
    while (done < buffer.size()) {
        const ssize_t got = read(file.Get(), buffer.data() + done, buffer.size() - done);
        if (got < 0)
            Platform::ThrowLastWindowsError();
        // The file ended before that size, for instance because it was shortened meanwhile.
        // Without this exit the loop would never finish.
        if (got == 0)
            throw std::runtime_error("An unknown error occurred.");
        done += static_cast<std::size_t>(got);
    }
    return buffer;
}

// Lines end with LF or CR LF; the last one may have no line end.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line needs its own case: npos + 1 wraps to 0, so the same text would be taken
        // again without end.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Tested after the CR is gone, so blank lines with either line end are dropped: AB CR LF
        // CR LF CD gives the two lines AB and CD.
        if (!line.empty())
            lines.emplace_back(line);
    }
    return lines;
}

} // namespace

// Pairs each type name with a pointer to member, so one lookup serves the common folders and the
// skin's alike. The result points into this object; an unknown type gives null, which the folder
// readers pass over.
std::string* CSkinFolders::OfType(const std::string& type) {
    static constexpr std::array<std::pair<const char*, std::string CSkinFolders::*>, 4> Types{{
        {"img", &CSkinFolders::image},
        {"icon", &CSkinFolders::icon},
        {"sound", &CSkinFolders::sound},
        {"text", &CSkinFolders::text},
    }};
    for (const auto& [name, folder] : Types)
        if (type == name)
            return &(this->*folder);
    return nullptr;
}

// Gives the error messages a file to name until Load sets the real path.
CSkinResources::CSkinResources() : m_skinFile(Platform::GetProgramDirectory() + SkinFileName) {}

CSkinResources::~CSkinResources() = default;

// ---------------------------------------------------------------- top level

void CSkinResources::Load(const std::string& skinFolder) {
    // While a document is held, a further call does nothing, even for another folder; Release has
    // to come first.
    if (m_document)
        return;
    std::string base = skinFolder;
    AddBackslash(base);
    // With no folder given, the file is opened by its bare name, but the path kept for messages
    // shows the current directory.
    m_skinFile = FilePath((base.empty() ? CurrentFolder() : base) + SkinFileName);
    // Folders outlive Release; a new load must not take an earlier skin's.
    m_folders = {};
    m_skinFolders = {};
    m_document = ReadDocument(FilePath(base + SkinFileName));
    if (!m_document)
        ThrowLoadError();
    // After a failure the document would still be held, and the next Load would return at once
    // with a half-read skin. Release drops it, so that loading can be tried again.
    try {
        Translated([&] { ReadTopLevel(base); });
    } catch (...) {
        Release();
        throw;
    }
}

void CSkinResources::Release() {
    // A player handed over through SetSoundPlayer goes too; SoundPlayer then creates the default
    // one when it is next needed.
    m_soundPlayer.reset();
    m_sounds.clear();
    m_currentSkin = Node();
    m_currentSkinName.clear();
    // The nodes are cleared before the document is destroyed, because they point into its memory.
    m_root = Node();
    m_document.reset();
}

void CSkinResources::ReadTopLevel(std::string base) {
    // A document without a root element gives a null node; the loop then does nothing and the
    // folder check below reports the failure.
    m_root = m_document->document_element();
    for (const Node node : m_root.children()) {
        if (IsElementNamed(node, "resources"))
            ReadResources(node, base);
        else if (IsElementNamed(node, "skins"))
            ReadSkins(node);
    }
    // All four types must have been found, as later paths start from these folders. The message
    // names the resources node even when it is present and only one type, such as the texts, is
    // lacking.
    const CSkinFolders& common = m_folders;
    if (common.image.empty() || common.icon.empty() || common.sound.empty() || common.text.empty())
        ThrowReadError("Node <%s> not found.", "resources");
    // Comes after the whole walk, since sound paths start from the common sound folder wherever
    // its element stands in the file.
    LoadSounds();
}

// A second `resources` extends the base again.
void CSkinResources::ReadResources(Node resources, std::string& base) {
    // With base "data/" and path "res" the base becomes "data/res/"; a resource of type "img" with
    // path "pics" then sets the image folder to "data/res/pics/". A missing path or type throws
    // and fails the load.
    base += GetAttribute(resources, "path");
    AddBackslash(base);
    for (const Node node : resources.children()) {
        if (!IsElementNamed(node, "resource"))
            continue;
        const std::string type = GetAttribute(node, "type");
        std::string folder = base + GetAttribute(node, "path");
        AddBackslash(folder);
        // When a type is listed twice, the later folder wins.
        if (std::string* common = m_folders.OfType(type))
            *common = folder;
    }
}

void CSkinResources::ReadSkins(Node skins) {
    for (const Node node : skins.children()) {
        if (!IsElementNamed(node, "skin"))
            continue;
        const std::string name = GetAttribute(node, "name");
        // The name is read before this test, so a skin element with no name attribute fails the
        // load even after the current skin is chosen. An empty name only skips that skin.
        if (name.empty() || m_currentSkin)
            continue;
        m_currentSkinName = name;
        m_currentSkin = node;
        // Works on m_currentSkin, which must therefore be set by now.
        ReadSkinFolders();
    }
}

void CSkinResources::LoadSounds() {
    // The lists extend the common sound folder while they are read.
    const std::string commonSounds = m_folders.sound;
    try {
        const Node sounds = FindChild(m_root, "sounds");
        ReadSoundList(sounds, false);
        // Must follow the first list, whose folder it extends: from "snd/", a resource "a" in the
        // sounds and "b" in the actions give "snd/a/" and then "snd/a/b/". Both nodes are
        // required, because FindChild throws for a missing one.
        ReadSoundList(FindChild(sounds, "actions"), true);
    } catch (...) {
        // Release leaves the folders alone, so the common sound folder has to be put back here
        // before the error goes on.
        m_folders.sound = commonSounds;
        m_sounds.clear();
        throw;
    }
    m_folders.sound = commonSounds;
}

void CSkinResources::ReadSoundList(Node list, bool actions) {
    // The resource is optional, and without it the folder stays as it was. One that has no path
    // throws.
    if (const Node resource =
            FindChildByAttribute(list, "resource", "type", "sound", "", "", false)) {
        m_folders.sound += GetAttribute(resource, "path");
        AddBackslash(m_folders.sound);
    }
    const std::span<const CNamedValue> types = actions ? std::span<const CNamedValue>(ActionSounds)
                                                       : std::span<const CNamedValue>(ListSounds);
    for (const Node node : list.children()) {
        if (!IsElementNamed(node, "sound"))
            continue;
        // An unknown type is passed over without asking for its file, while a missing type throws.
        // A repeated type keeps its last file. Backslashes stay in the stored path until
        // PlaySkinSound converts it.
        if (const int id = ValueOf(types, GetAttribute(node, "type")))
            m_sounds[id] = m_folders.sound + GetAttribute(node, "sound");
    }
}

std::vector<std::string> CSkinResources::LoadTextList(int kind, std::string& main) const {
    main.clear();
    try {
        return Translated([&] { return ReadTextList(kind, main); });
    } catch (...) {
        // ReadTextList sets main before it reads the file, so a failed read must not leave the
        // caller a main entry without its list.
        main.clear();
        throw;
    }
}

std::vector<std::string> CSkinResources::ReadTextList(int kind, std::string& main) const {
    std::string folder = m_folders.text;
    // Stands outside the try below: a missing texts node is an error for the caller, unlike a
    // broken folder entry.
    const Node texts = FindChild(m_root, "texts");
    try {
        if (const Node resource =
                FindChildByAttribute(texts, "resource", "type", "text", "", "", false)) {
            std::string extended = folder + GetAttribute(resource, "path");
            AddBackslash(extended);
            folder = extended;
        }
    } catch (...) {
        // A broken folder entry leaves the common text folder.
    }
    for (const Node node : texts.children()) {
        if (!IsElementNamed(node, "text"))
            continue;
        if (!IsKind(TextKinds, GetAttribute(node, "type"), kind))
            continue;
        if (HasAttribute(node, "main"))
            main = GetAttribute(node, "main");
        // The first text of the kind ends the search. If there is none, the caller gets an empty
        // list and no error.
        return ReadTextFile(FilePath(folder + GetAttribute(node, "text")));
    }
    return {};
}

// Adds the path to whatever went wrong, so an empty file gives "Error reading", the path and, on
// the next line, "The file is empty."
std::vector<std::string> CSkinResources::ReadTextFile(const std::string& path) {
    try {
        return SplitLines(ReadWholeFile(path));
    } catch (const std::exception& error) {
        ThrowFormatted("Error reading %s.\n%s", path.c_str(), error.what());
    }
}

// ---------------------------------------------------------------- lookups

Node CSkinResources::FindChild(Node parent, const std::string& name) const {
    // Never returns a null node: a missing child throws, so callers can pass the result straight
    // on as the next parent. Of several children with that name the first is taken.
    return Translated([&] {
        RequireNode(parent);
        for (const Node node : parent.children())
            if (IsElementNamed(node, name))
                return node;
        ThrowReadError("Node <%s> not found.", name.c_str());
    });
}

Node CSkinResources::GetChildByIndex(Node node, int index) const {
    return Translated([&] {
        RequireNode(node);
        // Counts down to zero: index 2 is tested as 2, 1 and 0 and yields the third child. Every
        // kind of node counts, not elements alone. A negative or too large index gives a null
        // node.
        for (Node child = node.first_child(); child; child = child.next_sibling())
            if (index-- == 0)
                return child;
        return Node();
    });
}

Node CSkinResources::FindChildByAttribute(Node parent, const std::string& element,
                                          const std::string& attr, const std::string& value,
                                          const std::string& attr2, const std::string& value2,
                                          bool required) const {
    // An empty attr2 switches the second condition off. With no match, required chooses between an
    // error and a null node; a null parent throws in either case.
    return Translated([&] {
        RequireNode(parent);
        for (const Node node : parent.children())
            if (IsElementNamed(node, element) && AttributeEquals(node, attr, value) &&
                (attr2.empty() || AttributeEquals(node, attr2, value2)))
                return node;
        if (required)
            ThrowReadError("Node <%s %s=\"%s\"> not found.", element.c_str(), attr.c_str(),
                           value.c_str());
        return Node();
    });
}

// ---------------------------------------------------------------- attribute readers

bool CSkinResources::HasAttribute(Node node, const std::string& name) {
    // A null node has another type and gives false, so callers need no check of their own. The
    // type test also shuts out declarations, which can carry attributes.
    return node.type() == pugi::node_element && node.attribute(name.c_str());
}

// An attribute that is present but empty returns an empty string; only a missing one throws.
// Readers of optional attributes therefore ask HasAttribute first.
std::string CSkinResources::GetAttribute(Node node, const std::string& name) {
    if (!HasAttribute(node, name))
        throw CComError(CComError::Pointer);
    return node.attribute(name.c_str()).value();
}

int CSkinResources::GetIntAttribute(Node node, const std::string& name) {
    return VariantToInt(GetAttribute(node, name));
}

CGraphicPoint CSkinResources::ReadPoint(Node node) {
    const int y = GetIntAttribute(node, "Y");
    const int x = GetIntAttribute(node, "X");
    return {x, y};
}

// The text holds red, green and blue from the highest byte down, while a ColorRef has red in the
// lowest. "#FF8000" is read as 0xFF8000, split into red FF, green 80 and blue 00, and returned as
// 0x0080FF. A text that is empty or holds nothing but "#" gives 0, which is black.
CSkinResources::ColorRef CSkinResources::ParseColor(const std::string& text) {
    std::size_t at = text.find_first_not_of('#');
    if (at == std::string::npos)
        return 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    // The position may equal the length here, which compare accepts; the loop below then finds no
    // digit and the colour is 0.
    if (text.compare(at, 2, "0x") == 0 || text.compare(at, 2, "0X") == 0)
        at += 2;
    // Too many digits read as the largest value, as the C library's reader
    // does for a 32-bit number.
    std::uint64_t number = 0;
    // The first character that is not a hex digit ends the number, so "12G4" reads as 0x12.
    for (; at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at])); ++at) {
        const char c = text[at];
        const int digit = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        // Capping at each step keeps the product well inside 64 bits, and once reached the cap
        // holds. Nine digits such as "123456789" end at 0xFFFFFFFF, which gives white.
        number = std::min<std::uint64_t>(number * 16 + digit, 0xFFFFFFFF);
    }
    // The masks drop a fourth, highest byte, so "80FF0000" gives the same red as "FF0000".
    const auto red = static_cast<ColorRef>((number >> 16) & 0xFF);
    const auto green = static_cast<ColorRef>((number >> 8) & 0xFF);
    const auto blue = static_cast<ColorRef>(number & 0xFF);
    return red | green << 8 | blue << 16;
}

// All three attributes are required. A missing one throws, and the point keeps what was set before
// it. The folder must already end in a slash, since the file name is simply appended.
void CSkinResources::ReadImagePoint(Node node, const std::string& folder,
                                    CGraphicImagePoint& point) {
    point.SetX(GetIntAttribute(node, "X"));
    point.SetY(GetIntAttribute(node, "Y"));
    point.Load(FilePath(folder + GetAttribute(node, "img")), false);
}

void CSkinResources::ReadTextSkin(Node node, CGraphicText& text) {
    using Setter = void (*)(CGraphicText&, int);
    static constexpr std::array<std::pair<const char*, Setter>, 4> Box{{
        {"X", [](CGraphicText& box, int x) { box.SetX(x); }},
        {"Y", [](CGraphicText& box, int y) { box.SetY(y); }},
        {"W", [](CGraphicText& box, int cx) { box.SetWidth(cx); }},
        {"H", [](CGraphicText& box, int cy) { box.SetHeight(cy); }},
    }};
    // Absent attributes leave the text's own values, so settings made beforehand act as defaults.
    // A number that fails to convert is not caught here, unlike the font errors below.
    for (const auto& [name, set] : Box)
        if (HasAttribute(node, name))
            set(text, GetIntAttribute(node, name));
    if (HasAttribute(node, "text"))
        text.SetText(GetAttribute(node, "text"));
    if (HasAttribute(node, "align"))
        text.SetHAlign(ParseHAlign(GetAttribute(node, "align")));
    if (HasAttribute(node, "valign"))
        text.SetVAlign(ParseVAlign(GetAttribute(node, "valign")));
    // Everything is read into locals before CreateFont, so a missing font attribute changes
    // nothing: a "textcolor" without "fontname" has no effect. A complete font without "textcolor"
    // turns the text black.
    try {
        const ColorRef color =
            HasAttribute(node, "textcolor") ? ParseColor(GetAttribute(node, "textcolor")) : 0;
        const std::string face = GetAttribute(node, "fontname");
        const double size = VariantToDouble(GetAttribute(node, "fontsize"));
        const std::string weight = GetAttribute(node, "fontweight");
        const std::string style = GetAttribute(node, "fontstyle");
        text.CreateFont(face, size, weight, style, Platform::FromColorRef(color));
    } catch (...) {
        // Incomplete font attributes keep the font and colour the text had.
    }
}

// ---------------------------------------------------------------- folders

void CSkinResources::AddBackslash(std::string& folder) {
    // Either kind of slash counts as an ending, and the one added is a forward slash. An empty
    // folder stays empty, because a lone slash would turn a relative path into one from the root.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
}

std::string CSkinResources::FilePath(const std::string& skinPath) {
    std::string path = skinPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

void CSkinResources::ReadSkinFolders() {
    if (!m_currentSkin)
        return;
    try {
        for (const Node node : m_currentSkin.children()) {
            if (!IsElementNamed(node, "resource"))
                continue;
            const std::string type = GetAttribute(node, "type");
            // Kept as a relative part, without the common folder in front; the two are joined
            // where a path is built.
            std::string folder = GetAttribute(node, "path");
            AddBackslash(folder);
            if (std::string* skinFolder = m_skinFolders.OfType(type))
                *skinFolder = folder;
        }
    } catch (...) {
        // A broken entry ends the walk; the folders read before it stay.
    }
}

// Joins up to three levels: common "res/img/", skin "blue/" and screen "lobby" give
// "res/img/blue/lobby/". A screen with a broken entry or none gets the first two.
std::string CSkinResources::GetScreenImageFolder(Node screen) const {
    std::string folder = m_folders.image + m_skinFolders.image;
    AddResourceFolder(screen, "img", folder, false);
    return folder;
}

void CSkinResources::AddResourceFolder(Node node, const std::string& type, std::string& folder,
                                       bool strict) const {
    try {
        const Node resource = FindChildByAttribute(node, "resource", "type", type, "", "", false);
        if (!resource)
            return;
        std::string extended = folder + GetAttribute(resource, "path");
        AddBackslash(extended);
        // Assigned last, so a failure on the way leaves the caller's folder untouched. Strict
        // concerns failures alone; a node without such a resource is no error in either mode.
        folder = extended;
    } catch (...) {
        if (strict)
            throw;
    }
}

// ---------------------------------------------------------------- errors

void CSkinResources::ThrowFormatted(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = Formatted(format, args);
    va_end(args);
    throw std::runtime_error(text);
}

void CSkinResources::ThrowReadError(const char* format, ...) const {
    va_list args;
    va_start(args, format);
    const std::string detail = Formatted(format, args);
    va_end(args);
    ThrowSkinError(detail);
}

void CSkinResources::ThrowLoadError() const {
    throw std::runtime_error("Error reading " + m_skinFile + ".\n" + CheckTheFile);
}

void CSkinResources::ThrowComError(const CComError& error) const {
    ThrowSkinError(error.Detail());
}

// The detail goes in as it stands, never as a format.
void CSkinResources::ThrowSkinError(const std::string& detail) const {
    throw std::runtime_error("Error reading " + m_skinFile + ".\n" + detail + "\n" + CheckTheFile);
}

// ---------------------------------------------------------------- icons, options, sounds

QIcon CSkinResources::LoadSkinIcon(int kind, bool small) const {
    // Covers a call before Load as well: the null root makes FindChild throw, and a null icon
    // comes back.
    try {
        return ReadSkinIcon(kind, small);
    } catch (...) {
        // The caller falls back on the program's own icon.
        return {};
    }
}

QIcon CSkinResources::ReadSkinIcon(int kind, bool small) const {
    std::string folder = m_folders.icon;
    const Node icons = FindChild(m_root, "icons");
    if (const Node resource =
            FindChildByAttribute(icons, "resource", "type", "icon", "", "", false)) {
        folder += GetAttribute(resource, "path");
        AddBackslash(folder);
    }
    for (const Node node : icons.children()) {
        // The type is required on the icons up to the match; one without it throws, and
        // LoadSkinIcon then returns a null icon.
        if (!IsElementNamed(node, "icon") || !IsKind(IconKinds, GetAttribute(node, "type"), kind))
            continue;
        // The same file serves both sizes; small only selects the size asked of the loader.
        return Platform::LoadIconFile(FilePath(folder + GetAttribute(node, "icon")),
                                      small ? Platform::SmallIconSize : Platform::BigIconSize);
    }
    return {};
}

std::string CSkinResources::ReadSkinOption(const std::string& group,
                                           const std::string& name) const {
    return Translated([&] {
        // Walks from options to the element named after the group, then to its option with that
        // name. Each step throws when its node is missing, so an empty result means that the value
        // itself is empty.
        const Node groupNode = FindChild(FindChild(m_root, "options"), group);
        return GetAttribute(FindChildByAttribute(groupNode, "option", "name", name, "", "", true),
                            "value");
    });
}

bool CSkinResources::PlaySkinSound(int id, int action) {
    if (id == 0)
        return false;
    // Wide enough for any action code a caller passes.
    const long long key =
        id == ActionSoundBase ? ActionSoundBase + static_cast<long long>(action) : id;
    // The map's keys are int, and narrowing a number outside that range could land on another
    // sound's key.
    if (key < INT_MIN || key > INT_MAX)
        return false;
    const auto found = m_sounds.find(static_cast<int>(key));
    if (found == m_sounds.end())
        return false;
    // A sound that cannot be played must not disturb the caller, so an error ends in false, just
    // like an unknown id.
    try {
        return SoundPlayer().Play(FilePath(found->second), Platform::SoundStart::ReplacePlaying);
    } catch (...) {
        return false;
    }
}

// Takes ownership and destroys the player held before. Passing null makes SoundPlayer create the
// default one at the next use.
void CSkinResources::SetSoundPlayer(std::unique_ptr<Platform::ISoundPlayer> player) {
    m_soundPlayer = std::move(player);
}

// The reference holds only until Release or SetSoundPlayer removes the player, so it should be
// used at once and not stored.
Platform::ISoundPlayer& CSkinResources::SoundPlayer() {
    if (!m_soundPlayer)
        m_soundPlayer = std::make_unique<Platform::CSoundPlayer>();
    return *m_soundPlayer;
}

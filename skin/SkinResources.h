#pragma once

#include "skin/GraphicPoint.h"
#include "skin/dom/ComError.h"

#include <QIcon>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

class CCashierGraphics;
class CDialogGraphics;
class CGameData;
class CGraphicActionButtonControl;
class CGraphicImage;
class CGraphicImagePoint;
class CGraphicText;
class CLobbyGraphics;
class CTableGraphics;
class CToursLobbyGraphics;

namespace Platform {
class ISoundPlayer;
}

// The four resource folders of one kind of owner (the whole skin file, or the
// current skin). Each is empty or ends with "/".
struct CSkinFolders {
    std::string image;
    std::string icon;
    std::string sound;
    std::string text;

    // The folder that a `resource` of that "type" sets; null for other types.
    std::string* OfType(const std::string& type);
};

// The skin manager: the parsed "Resources.xml" for the whole run, its folders
// and sound map, and the lookups and readers every skin reader goes through.
// Every fault met while reading the skin reaches the caller as a
// std::runtime_error whose text is the message to show; it names the skin
// file that was read. Nothing read from the document is cached: each call
// walks the tree again. User-interface thread only; there is no lock.
class CSkinResources {
public:
    using Node = pugi::xml_node;
    // The system's colour value 0x00BBGGRR.
    using ColorRef = std::uint32_t;

    enum TextKind { TextCountries = 1, TextStates = 2 };
    enum IconKind { IconClient = 1, IconLoader = 2 };

    CSkinResources();
    ~CSkinResources();
    CSkinResources(const CSkinResources&) = delete;
    CSkinResources& operator=(const CSkinResources&) = delete;

    // Reads skinFolder + "Resources.xml" (the current folder when skinFolder
    // is empty); skinFolder is the base of every folder the document names.
    // Does nothing while a document is loaded. On failure nothing stays
    // loaded.
    void Load(const std::string& skinFolder);
    // Drops the document, the current skin, the sound map and the sound
    // player; the folders stay as they are.
    void Release();
    bool IsLoaded() const { return m_document != nullptr; }

    // The lines of the text list of that kind, and its "main" (empty when it
    // has none); an empty list when the document has no list of that kind.
    std::vector<std::string> LoadTextList(int kind, std::string& main) const;
    // The non-empty lines of a text file, without their line ends.
    static std::vector<std::string> ReadTextFile(const std::string& path);

    // Lookups. Element names compare exactly; lookups by name see elements
    // only, the lookup by position counts every node.
    Node FindChild(Node parent, const std::string& name) const;
    // A null node when index is outside the children.
    Node GetChildByIndex(Node node, int index) const;
    // An empty attr2 matches any element; null when nothing matches and the
    // match is not required.
    Node FindChildByAttribute(Node parent, const std::string& element, const std::string& attr,
                              const std::string& value, const std::string& attr2,
                              const std::string& value2, bool required) const;

    // Attribute readers: a missing attribute, or a value that does not
    // convert, is a CComError, which the calling reader translates.
    static bool HasAttribute(Node node, const std::string& name);
    static std::string GetAttribute(Node node, const std::string& name);
    static int GetIntAttribute(Node node, const std::string& name);
    static CGraphicPoint ReadPoint(Node node);
    // "#RRGGBB"; text that does not start with a hexadecimal digit is black.
    static ColorRef ParseColor(const std::string& text);
    static void ReadImagePoint(Node node, const std::string& folder, CGraphicImagePoint& point);
    // Incomplete font attributes keep the previous font and colour.
    static void ReadTextSkin(Node node, CGraphicText& text);

    // Folders: AddBackslash appends "/" unless the folder is empty or ends
    // with "/" or "\". A skin path may be written with "\"; FilePath gives
    // the path to open.
    static void AddBackslash(std::string& folder);
    static std::string FilePath(const std::string& skinPath);
    void ReadSkinFolders();
    std::string GetScreenImageFolder(Node screen) const;
    // Appends the "path" of the node's `resource` of that "type" and a
    // separator. Without such an entry the folder stays; a broken entry is
    // ignored, or with strict fails (a CComError).
    void AddResourceFolder(Node node, const std::string& type, std::string& folder,
                           bool strict) const;

    // The skin read error and its relatives; each throws a
    // std::runtime_error.
    [[noreturn]] static void ThrowFormatted(const char* format, ...)
        __attribute__((format(printf, 1, 2)));
    [[noreturn]] void ThrowReadError(const char* format, ...) const
        __attribute__((format(printf, 2, 3)));
    [[noreturn]] void ThrowLoadError() const;
    [[noreturn]] void ThrowComError(const CComError& error) const;

    // Runs a reader and translates what escapes it: a CComError becomes the
    // read error, a std::exception passes unchanged, anything else becomes
    // the load error.
    template <class Reader> decltype(auto) Translated(Reader&& reader) const {
        try {
            return reader();
        } catch (const CComError& error) {
            ThrowComError(error);
        } catch (const std::exception&) {
            throw;
        } catch (...) {
            ThrowLoadError();
        }
    }

    // Screen readers: each builds a new screen graphics object that the
    // caller owns, from the screen of that name in the current skin (without
    // one, the short read error). Skin screens take their pictures from the
    // common, the skin's and the screen's own image folders, their icon from
    // the common and the skin's icon folders. A missing "icon" or one that
    // does not load gives no icons. On any failure nothing is kept.
    std::unique_ptr<CLobbyGraphics> ReadLobbyScreen() const;
    std::unique_ptr<CToursLobbyGraphics> ReadTournamentLobbyScreen() const;
    std::unique_ptr<CCashierGraphics> ReadCashierScreen() const;
    // The about box and the skinned message box: the screen under the
    // document element (underRoot) or the current skin; either way the
    // common folders alone, with the screen's own image folder.
    std::unique_ptr<CDialogGraphics> ReadDialogGraphics(bool underRoot,
                                                        const std::string& name) const;
    std::unique_ptr<CLobbyGraphics> ReadLobbyGraphics(Node screen) const;
    std::unique_ptr<CToursLobbyGraphics> ReadTournamentLobbyGraphics(Node screen) const;
    std::unique_ptr<CCashierGraphics> ReadCashierGraphics(Node screen) const;

    // The icon of that kind, 16 (small) or 32 pixels, from the `icons` entry
    // of that "type"; null on any failure. Never throws.
    QIcon LoadSkinIcon(int kind, bool small) const;
    // The "value" of the option of that name in that group of `options`.
    std::string ReadSkinOption(const std::string& group, const std::string& name) const;
    // Id 0 plays nothing; id 8 asks for the action sound 8 + action. Starts
    // the registered file without waiting, replacing a sound that plays;
    // true when a sound started. Never throws.
    bool PlaySkinSound(int id, int action);
    // The player of PlaySkinSound; without one, the sound device's player is
    // made at the first sound. Release drops it, so that its sounds go while
    // the application still runs.
    void SetSoundPlayer(std::unique_ptr<Platform::ISoundPlayer> player);

    // The table screen readers (skin/table/). ReadTableScreen needs a current
    // skin (else the load error) and builds the graphics of a table of that
    // many seats from its "tablescreen"; the caller owns them. A failure
    // deletes the half-built object and raises the skin read error.
    std::unique_ptr<CTableGraphics> ReadTableScreen(CGameData* owner, int seatCount) const;
    std::unique_ptr<CTableGraphics> ReadTableGraphics(Node screen, CGameData* owner,
                                                      int seatCount) const;
    // Frees, then loads the background and the "table" picture.
    void ReadTableBackground(CTableGraphics& graphics) const;
    void ReadCardImages(CTableGraphics& graphics, Node cards, const std::string& folder) const;
    void ReadTableSeats(Node screen, CTableGraphics& graphics, int seatCount,
                        const std::string& folder) const;
    void ReadSeatLayout(CTableGraphics& graphics, Node config, int seatCount) const;
    void ReadTablePlayers(Node screen, CTableGraphics& graphics, const std::string& folder) const;
    // The avatars folder (ending with "/") and the "avatars" element.
    void ReadAvatarSkinBase(std::string& folder, Node& avatars) const;
    // The skin's picture of that avatar number and gender letter for that
    // table size and seat index (from 0); no match leaves the image empty.
    void DefaultAvatarPath(int seatCount, int seatIndex, int avatar, char gender,
                           CGraphicImage& image) const;
    void ReadAvatarPlaceholders(CTableGraphics& graphics) const;
    // The player actions of the table's action button of that tag, added to
    // its set, and its capitalize flag.
    void ReadActionButtonSkin(const std::string& tag, CGraphicActionButtonControl& button) const;

    Node GetRoot() const { return m_root; }
    Node GetCurrentSkin() const { return m_currentSkin; }
    const std::string& GetCurrentSkinName() const { return m_currentSkinName; }
    const CSkinFolders& GetFolders() const { return m_folders; }
    const CSkinFolders& GetSkinFolders() const { return m_skinFolders; }
    const std::map<int, std::string>& GetSounds() const { return m_sounds; }
    // The file the error texts name.
    const std::string& GetSkinFile() const { return m_skinFile; }

private:
    void ReadTopLevel(std::string base);
    void ReadResources(Node resources, std::string& base);
    void ReadSkins(Node skins);
    void LoadSounds();
    void ReadSoundList(Node list, bool actions);
    std::vector<std::string> ReadTextList(int kind, std::string& main) const;
    QIcon ReadSkinIcon(int kind, bool small) const;
    Platform::ISoundPlayer& SoundPlayer();
    [[noreturn]] void ThrowSkinError(const std::string& detail) const;

    std::map<int, std::string> m_sounds;
    std::unique_ptr<pugi::xml_document> m_document;
    Node m_root;
    Node m_currentSkin;
    CSkinFolders m_folders;
    CSkinFolders m_skinFolders;
    std::string m_currentSkinName;
    std::string m_skinFile;
    std::unique_ptr<Platform::ISoundPlayer> m_soundPlayer;
};

// The process's one skin manager, empty until start-up loads the skin.
extern CSkinResources TheSkinResources;

// The readers of the screens of "Resources.xml": a window's background, its
// icons and, for the tournament lobby, the captions.
#include "skin/CashierGraphics.h"
#include "skin/DialogGraphics.h"
#include "skin/LobbyGraphics.h"
#include "skin/SkinResources.h"
#include "skin/ToursLobbyGraphics.h"

namespace {

using Node = CSkinResources::Node;

// Where a screen's pictures and icon lie.
struct CScreenFolders {
    std::string image;
    std::string icon;
};

// Skin screens add the current skin's folders to the common ones; dialog
// screens use the common ones alone. Both add the screen's own image
// folder, when it names one.
CScreenFolders FoldersOf(const CSkinResources& skin, Node screen, bool withSkin) {
    const CSkinFolders& common = skin.GetFolders();
    const CSkinFolders none;
    const CSkinFolders& own = withSkin ? skin.GetSkinFolders() : none;
    CScreenFolders folders{common.image + own.image, common.icon + own.icon};
    skin.AddResourceFolder(screen, "img", folders.image, false);
    return folders;
}

// The icons, then the background. The icon loaders never throw.
void ReadScreen(Node screen, const CScreenFolders& folders, CScreenGraphics& graphics) {
    if (CSkinResources::HasAttribute(screen, "icon")) {
        const std::string icon =
            CSkinResources::FilePath(folders.icon + CSkinResources::GetAttribute(screen, "icon"));
        graphics.LoadSmallIcon(icon);
        graphics.LoadBigIcon(icon);
    }
    graphics.Load(
        CSkinResources::FilePath(folders.image + CSkinResources::GetAttribute(screen, "img")),
        false);
}

// A new object read from the screen, or nothing at all on a failure.
template <class Graphics>
std::unique_ptr<Graphics> ReadGraphics(const CSkinResources& skin, Node screen, bool withSkin) {
    return skin.Translated([&] {
        auto graphics = std::make_unique<Graphics>();
        ReadScreen(screen, FoldersOf(skin, screen, withSkin), *graphics);
        return graphics;
    });
}

} // namespace

std::unique_ptr<CLobbyGraphics> CSkinResources::ReadLobbyScreen() const {
    if (!m_currentSkin)
        ThrowLoadError();
    return ReadLobbyGraphics(FindChild(m_currentSkin, "lobbyscreen"));
}

std::unique_ptr<CToursLobbyGraphics> CSkinResources::ReadTournamentLobbyScreen() const {
    if (!m_currentSkin)
        ThrowLoadError();
    return ReadTournamentLobbyGraphics(FindChild(m_currentSkin, "tournamentlobbyscreen"));
}

std::unique_ptr<CCashierGraphics> CSkinResources::ReadCashierScreen() const {
    if (!m_currentSkin)
        ThrowLoadError();
    return ReadCashierGraphics(FindChild(m_currentSkin, "cashierscreen"));
}

std::unique_ptr<CDialogGraphics> CSkinResources::ReadDialogGraphics(bool underRoot,
                                                                    const std::string& name) const {
    const Node parent = underRoot ? m_root : m_currentSkin;
    if (!m_root || !parent)
        ThrowLoadError();
    return ReadGraphics<CDialogGraphics>(*this, FindChild(parent, name), false);
}

std::unique_ptr<CLobbyGraphics> CSkinResources::ReadLobbyGraphics(Node screen) const {
    return ReadGraphics<CLobbyGraphics>(*this, screen, true);
}

std::unique_ptr<CCashierGraphics> CSkinResources::ReadCashierGraphics(Node screen) const {
    return ReadGraphics<CCashierGraphics>(*this, screen, true);
}

std::unique_ptr<CToursLobbyGraphics>
CSkinResources::ReadTournamentLobbyGraphics(Node screen) const {
    return Translated([&] {
        auto graphics = std::make_unique<CToursLobbyGraphics>();
        const CScreenFolders folders = FoldersOf(*this, screen, true);
        ReadScreen(screen, folders, *graphics);
        ReadImagePoint(FindChild(screen, "captiontables"), folders.image,
                       graphics->GetCaptionTables());
        ReadImagePoint(FindChild(screen, "captiondetails"), folders.image,
                       graphics->GetCaptionDetails());
        return graphics;
    });
}

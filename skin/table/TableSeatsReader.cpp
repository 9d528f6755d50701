// The seats block of the table screen (the layout for the table's seat
// count, one record per seat) and the skin's avatar pictures.
#include "skin/Alignment.h"
#include "skin/SkinResources.h"
#include "skin/table/TableGraphics.h"
#include "skin/table/TableSkinReading.h"

#include <array>
#include <string>

using TableSkin::Node;

namespace {

using SetPoint = void (CGraphicSeat::*)(const CGraphicPoint&);
using SetAlign = void (CGraphicSeat::*)(int);

// The points of a seat, in the order they are read; some have an alignment.
struct CSeatPoint {
    const char* element;
    SetPoint point;
    // Null where the seat has no alignment for that point; ReadSeatPoint then ignores an "align"
    // attribute.
    SetAlign align;
};
// The own variants have no alignment, and neither have the points for single pictures. A new point
// needs a row here and a larger array size.
constexpr std::array<CSeatPoint, 10> SeatPoints{{
    {"cards", &CGraphicSeat::SetCardsPoint, &CGraphicSeat::SetCardsAlign},
    {"showncards", &CGraphicSeat::SetShownCardsPoint, &CGraphicSeat::SetShownCardsAlign},
    {"owncards", &CGraphicSeat::SetOwnCardsPoint, nullptr},
    {"chips", &CGraphicSeat::SetChipsPoint, &CGraphicSeat::SetChipsAlign},
    {"ownchips", &CGraphicSeat::SetOwnChipsPoint, nullptr},
    {"avatar", &CGraphicSeat::SetAvatarPoint, nullptr},
    {"dealerbutton", &CGraphicSeat::SetDealerButtonPoint, nullptr},
    {"infoimg", &CGraphicSeat::SetInfoImagePoint, nullptr},
    {"owninfoimg", &CGraphicSeat::SetOwnInfoImagePoint, nullptr},
    {"turnmark", &CGraphicSeat::SetTurnMarkPoint, nullptr},
}};

void ReadSeatPoint(Node element, const CSeatPoint& entry, CGraphicSeat& seat) {
    (seat.*entry.point)(CSkinResources::ReadPoint(element));
    // Without the attribute the seat keeps the alignment it already has.
    if (entry.align && CSkinResources::HasAttribute(element, "align"))
        (seat.*entry.align)(ParseHAlign(CSkinResources::GetAttribute(element, "align")));
}

void ReadSeat(const CSkinResources& skin, Node element, CGraphicSeat& seat) {
    seat.SetRect({CSkinResources::GetIntAttribute(element, "X"),
                  CSkinResources::GetIntAttribute(element, "Y"),
                  CSkinResources::GetIntAttribute(element, "W"),
                  CSkinResources::GetIntAttribute(element, "H")});
    // Each entry has its own child element below the seat. The "infoimg" and "owninfoimg" points
    // read here are used again by the players block, as origins for the time bars and the seats'
    // texts.
    for (const CSeatPoint& entry : SeatPoints)
        ReadSeatPoint(skin.FindChild(element, entry.element), entry, seat);
}

// The "avatar" of that number and gender, its picture for that table size
// and seat index.
void ReadDefaultAvatar(const CSkinResources& skin, int seatCount, int seatIndex, int avatar,
                       char gender, CGraphicImage& image) {
    // Both variables are outputs of ReadAvatarSkinBase: the folder to extend and the node to
    // search.
    std::string folder;
    Node avatars;
    skin.ReadAvatarSkinBase(folder, avatars);
    const Node entry = skin.FindChildByAttribute(avatars, "avatar", "num", std::to_string(avatar),
                                                 "gender", std::string(1, gender), true);
    folder += CSkinResources::GetAttribute(entry, "path");
    // The file name is appended directly below, so the folder has to end in a separator.
    CSkinResources::AddBackslash(folder);
    // The search narrows step by step: for 6 seats and seat index 2 it takes the "seats" element
    // with n="6" inside the avatar, then the "img" with n="2" inside that. The index is used as
    // passed in, without the 1 that ReadSeatLayout adds.
    const Node seats =
        skin.FindChildByAttribute(entry, "seats", "n", std::to_string(seatCount), "", "", true);
    const Node img =
        skin.FindChildByAttribute(seats, "img", "n", std::to_string(seatIndex), "", "", true);
    image.Load(CSkinResources::FilePath(folder + CSkinResources::GetAttribute(img, "src")), false);
}

std::string PlaceholderPath(const CSkinResources& skin, Node avatars, const std::string& folder,
                            const char* element) {
    // Only builds the path; the picture is not opened here.
    return CSkinResources::FilePath(
        folder + CSkinResources::GetAttribute(skin.FindChild(avatars, element), "src"));
}

} // namespace

void CSkinResources::ReadTableSeats(Node screen, CTableGraphics& graphics, int seatCount,
                                    const std::string& folder) const {
    const Node seats = FindChild(screen, "seats");
    // A copy, because AddResourceFolder below takes it by reference; the caller's folder stays as
    // it was for the blocks read afterwards.
    std::string seatsFolder = TableSkin::WithOptionalSubFolder(*this, seats, folder);
    // A skin holds one "config" for each number of seats, and only the one matching this table is
    // read.
    const Node config =
        FindChildByAttribute(seats, "config", "numseats", std::to_string(seatCount), "", "", true);
    AddResourceFolder(config, "img", seatsFolder, true);
    CGraphicImagePoint& layout = graphics.SeatLayout();
    // X and Y are optional one by one; a missing one leaves the layout's present coordinate.
    if (HasAttribute(config, "X"))
        layout.SetX(GetIntAttribute(config, "X"));
    if (HasAttribute(config, "Y"))
        layout.SetY(GetIntAttribute(config, "Y"));
    TableSkin::LoadImageOf(config, seatsFolder, layout);
    ReadSeatLayout(graphics, config, seatCount);
}

void CSkinResources::ReadSeatLayout(CTableGraphics& graphics, Node config, int seatCount) const {
    Translated([&] {
        // The skin counts seats from 1 and the graphics from 0, so seat 0 is read from idx="1"
        // and, at a table of 6, seat 5 from idx="6". A seatCount above the number of seats in the
        // graphics would end in std::out_of_range from GetSeat.
        for (int index = 0; index < seatCount; ++index)
            ReadSeat(*this,
                     FindChildByAttribute(config, "seat", "idx", std::to_string(index + 1), "", "",
                                          true),
                     graphics.GetSeat(index));
    });
}

void CSkinResources::ReadAvatarSkinBase(std::string& folder, Node& avatars) const {
    const Node screen = FindChild(m_currentSkin, "tablescreen");
    // The folders nest: the screen's folder is resolved below the general image folder, and the
    // avatars' folder below that.
    const std::string images =
        TableSkin::WithSubFolder(*this, screen, m_folders.image + m_skinFolders.image);
    avatars = FindChild(screen, "avatars");
    folder = TableSkin::WithSubFolder(*this, avatars, images);
}

void CSkinResources::DefaultAvatarPath(int seatCount, int seatIndex, int avatar, char gender,
                                       CGraphicImage& image) const {
    // Released first, so the picture of an earlier avatar does not remain when the new one cannot
    // be found.
    image.Free();
    try {
        ReadDefaultAvatar(*this, seatCount, seatIndex, avatar, gender, image);
    } catch (const CComError& error) {
        // COM errors are passed on to the caller and are not taken for a missing picture, which is
        // what the next handler makes of standard exceptions.
        ThrowComError(error);
    } catch (const std::exception&) {
        // The skin has no picture for that seat: it shows none.
        image.Free();
    } catch (...) {
        // Whatever is neither a COM error nor a standard exception reaches the caller as a load
        // error.
        ThrowLoadError();
    }
}

void CSkinResources::ReadAvatarPlaceholders(CTableGraphics& graphics) const {
    std::string folder;
    Node avatars;
    // Uses the same folder and node as the default avatars, so both kinds of picture follow one
    // folder rule.
    ReadAvatarSkinBase(folder, avatars);
    // Only the paths are stored. Errors are not caught here, so a failed lookup of either
    // placeholder ends the reading of the whole table screen, unlike a missing default avatar.
    graphics.SetNaAvatarPath(PlaceholderPath(*this, avatars, folder, "na_avatar"));
    graphics.SetLoadingAvatarPath(PlaceholderPath(*this, avatars, folder, "loading_avatar"));
}

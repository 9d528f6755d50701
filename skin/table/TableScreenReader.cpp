// The table screen: the table graphics built from "tablescreen", its
// background, icons, table pictures and texts, cards, chips and pots.
#include "platform/ui/Painting.h"
#include "skin/Alignment.h"
#include "skin/SkinResources.h"
#include "skin/dom/VariantConversions.h"
#include "skin/table/TableGraphics.h"
#include "skin/table/TableSkinReading.h"

#include <array>
#include <cstdlib>
#include <utility>

using TableSkin::Node;

namespace {

// The six texts of the table, each from its element.
using TextOf = CGraphicText& (CTableGraphics::*)();
// The array size has to match the rows: too small does not compile, while too large leaves a row
// with a null name and a null member pointer for ReadTableTexts to use.
constexpr std::array<std::pair<const char*, TextOf>, 6> TableTexts{{
    {"stakes", &CTableGraphics::Stakes},
    {"potlabel", &CTableGraphics::PotLabel},
    {"potvalue", &CTableGraphics::PotValue},
    {"betlabel", &CTableGraphics::BetLabel},
    {"betvalue", &CTableGraphics::BetValue},
    {"sidepotvalue", &CTableGraphics::SidePotValue},
}};

// Card suits by the first letter of a card's "type".
constexpr std::array<std::pair<char, int>, 4> SuitLetters{{{'C', 0}, {'D', 1}, {'P', 2}, {'T', 3}}};
// Makes the skin's rank numbers start at index 0: 2 becomes 0 and 14 becomes 12, the last of the
// 13 ranks.
constexpr int LowestRank = 2;

int SuitOf(char letter) {
    // The comparison is exact, so a lower-case letter is not a suit.
    for (const auto& [suitLetter, suit] : SuitLetters)
        if (letter == suitLetter)
            return suit;
    // Not an index: ReadCard has to reject it before it asks for a card image.
    return -1;
}

// The rank index of the one or two characters after the suit letter, read
// as a decimal number (blanks and a sign allowed, no digits is 0).
int RankIndexOf(const std::string& type) {
    // The type must not be empty, or substr throws; ReadCard checks that first. "D10" gives "10"
    // and index 8. A lone "D" gives an empty number, which reads as 0 and becomes -2, so the
    // caller's range check catches it. Anything after the third character is ignored.
    const std::string number = type.substr(1, 2);
    return static_cast<int>(std::strtol(number.c_str(), nullptr, 10)) - LowestRank;
}

bool IsFlagOn(Node node, const char* name) {
    return CSkinResources::GetIntAttribute(node, name) != 0;
}

void ReadTableTexts(const CSkinResources& skin, Node screen, CTableGraphics& graphics) {
    // Each element is looked up directly below the screen node, and the member pointer picks the
    // text of the graphics that ReadTextSkin fills.
    for (const auto& [name, text] : TableTexts)
        CSkinResources::ReadTextSkin(skin.FindChild(screen, name), (graphics.*text)());
}

void ReadCardOptions(Node cards, CTableGraphics& graphics) {
    graphics.SetCardsPoint(CSkinResources::ReadPoint(cards));
    // Point and spacings are read without asking whether the attributes are there. The three
    // options below are tested first, and when absent keep the defaults of CTableGraphics: no
    // marking, alpha 95, hidden cards divided.
    graphics.SetCardSpaces(CSkinResources::GetIntAttribute(cards, "tablecardspace"),
                           CSkinResources::GetIntAttribute(cards, "downcardspace"),
                           CSkinResources::GetIntAttribute(cards, "upcardspace"));
    if (CSkinResources::HasAttribute(cards, "markcombination"))
        graphics.SetMarkCombination(IsFlagOn(cards, "markcombination"));
    if (CSkinResources::HasAttribute(cards, "combinationalpha"))
        graphics.SetCombinationAlpha(
            VariantToByte(CSkinResources::GetAttribute(cards, "combinationalpha")));
    if (CSkinResources::HasAttribute(cards, "dividehidden"))
        graphics.SetDivideHidden(IsFlagOn(cards, "dividehidden"));
}

void ReadTableCards(const CSkinResources& skin, Node screen, CTableGraphics& graphics,
                    const std::string& folder) {
    const Node cards = skin.FindChild(screen, "cards");
    ReadCardOptions(cards, graphics);
    // The "cards" element may name a folder of its own below the screen's image folder; it applies
    // to the card pictures only.
    skin.ReadCardImages(graphics, cards, TableSkin::WithOptionalSubFolder(skin, cards, folder));
}

// The first "count" child nodes of "pots", whatever they are, one pot
// position each.
void ReadPots(const CSkinResources& skin, Node pots, CTableGraphics& graphics) {
    // Zero or a negative count adds no position at all.
    const int count = CSkinResources::GetIntAttribute(pots, "count");
    for (int index = 0; index < count; ++index) {
        // The node is empty once the children run out, so a count larger than the number of
        // children is an error and not a shorter list: with a count of 5 and three children, the
        // loop throws at index 3. Since any child node counts, other nodes between the pots would
        // shift the positions.
        const Node pot = skin.GetChildByIndex(pots, index);
        if (!pot)
            skin.ThrowLoadError();
        // Positions are appended, never replaced, so reading the pots twice into the same graphics
        // would double the list.
        graphics.AddPotPosition(CSkinResources::ReadPoint(pot));
    }
    if (CSkinResources::HasAttribute(pots, "align"))
        graphics.SetPotsAlign(ParseHAlign(CSkinResources::GetAttribute(pots, "align")));
}

// Without all four font attributes the bet amount texts keep their defaults,
// colour included.
void ReadBetAmountFont(Node chips, CTableGraphics& graphics) {
    try {
        // All attributes are read before anything is changed, so a missing one leaves both the
        // font and the seats' texts as they were. The colour alone is optional: without it the
        // texts become black (0).
        const CSkinResources::ColorRef color =
            CSkinResources::HasAttribute(chips, "textcolor")
                ? CSkinResources::ParseColor(CSkinResources::GetAttribute(chips, "textcolor"))
                : 0;
        const std::string face = CSkinResources::GetAttribute(chips, "fontname");
        const double size = VariantToDouble(CSkinResources::GetAttribute(chips, "fontsize"));
        const std::string weight = CSkinResources::GetAttribute(chips, "fontweight");
        const std::string style = CSkinResources::GetAttribute(chips, "fontstyle");
        graphics.ChipsFont().Create(face, size, weight, style);
        // Each text takes its own copy of the font, so this has to follow the Create call above.
        for (int seat = 0; seat < graphics.GetSeatCount(); ++seat)
            graphics.BetText(seat).SetFont(graphics.ChipsFont(), Platform::FromColorRef(color));
    } catch (...) {
    }
}

void ReadTableChips(const CSkinResources& skin, Node screen, CTableGraphics& graphics) {
    const Node chips = skin.FindChild(screen, "chips");
    ReadPots(skin, skin.FindChild(chips, "pots"), graphics);
    const Node rack = skin.FindChild(chips, "rack");
    graphics.SetRackPoint(CSkinResources::ReadPoint(rack));
    if (CSkinResources::HasAttribute(rack, "align"))
        graphics.SetRackAlign(ParseHAlign(CSkinResources::GetAttribute(rack, "align")));
    // Pots and rack come from child elements and their errors go up to the caller; the bet font
    // comes from attributes of "chips" itself and may fail without stopping the read.
    ReadBetAmountFont(chips, graphics);
}

// The picture of one "card" element by its "type".
void ReadCard(const CSkinResources& skin, Node card, CTableGraphics& graphics,
              const std::string& folder) {
    const std::string type = CSkinResources::GetAttribute(card, "type");
    // Must come before the tests of type[0] and the call of RankIndexOf, which both need at least
    // one character.
    if (type.empty())
        skin.ThrowReadError("Invalid <card> node.");
    // Has to be tested before the single letters: "SECSET" also starts with 'S' and would
    // otherwise be loaded as the card back.
    if (type == "SECSET") {
        const std::string img = CSkinResources::GetAttribute(card, "img");
        // The whole second set is one picture, cut into 4 rows of 14 columns, which makes 56
        // cells.
        TableSkin::LoadStrip(CSkinResources::FilePath(folder + img), CTableGraphics::SecondSetRows,
                             CTableGraphics::SecondSetColumns, graphics.SecondSet());
        return;
    }
    // Any other type starting with 'S' is the card back. One starting with 'L' is accepted but
    // loads nothing, though its img attribute is still read.
    if (type[0] == 'S' || type[0] == 'L') {
        const std::string img = CSkinResources::GetAttribute(card, "img");
        if (type[0] == 'S')
            graphics.CardBack().Load(CSkinResources::FilePath(folder + img), false);
        return;
    }
    const int suit = SuitOf(type[0]);
    const int rank = RankIndexOf(type);
    // Keeps the indexes within the 4 by 13 card table. "P14" gives suit 2 and rank 12 and passes;
    // "T1" gives rank -1, "C15" gives rank 13 and "X5" has no suit, so all three are refused.
    if (suit < 0 || rank < 0 || rank >= CTableGraphics::RankCount)
        skin.ThrowReadError("Invalid card '%s'.", type.c_str());
    TableSkin::LoadImageOf(card, folder, graphics.CardImage(suit, rank));
}

void CheckCardImages(const CSkinResources& skin, CTableGraphics& graphics) {
    // The back and all 52 faces must be there, because an element left out of the skin raises no
    // error while the cards are being read. The second set is not demanded here;
    // LoadResTableGraphics can still supply it.
    if (!graphics.GetCardBack().IsLoaded())
        skin.ThrowReadError("Card back image has not been configured properly.");
    for (int suit = 0; suit < CTableGraphics::SuitCount; ++suit)
        for (int rank = 0; rank < CTableGraphics::RankCount; ++rank)
            if (!graphics.CardImage(suit, rank).IsLoaded())
                skin.ThrowReadError("Card images have not been configured properly.");
}

} // namespace

std::unique_ptr<CTableGraphics> CSkinResources::ReadTableScreen(CGameData* owner,
                                                                int seatCount) const {
    // Without a current skin there is no node to search below.
    if (!m_currentSkin)
        ThrowLoadError();
    return ReadTableGraphics(FindChild(m_currentSkin, "tablescreen"), owner, seatCount);
}

std::unique_ptr<CTableGraphics> CSkinResources::ReadTableGraphics(Node screen, CGameData* owner,
                                                                  int seatCount) const {
    // The half-built object goes with the unwinding, before the translation.
    return Translated([&] {
        // The seat records and per-seat texts are created here for seatCount seats. The same count
        // goes to ReadTableSeats, so every seat index used there has a record.
        auto graphics = std::make_unique<CTableGraphics>(owner, seatCount);
        const std::string folder = GetScreenImageFolder(screen);
        if (HasAttribute(screen, "icon")) {
            // Icons have their own folder and do not use the screen's image folder. The same file
            // serves for the small and the big icon.
            const std::string icon =
                FilePath(m_folders.icon + m_skinFolders.icon + GetAttribute(screen, "icon"));
            graphics->LoadSmallIcon(icon);
            graphics->LoadBigIcon(icon);
        }
        ReadTableBackground(*graphics);
        graphics->SetDealOrigin(ReadPoint(FindChild(screen, "widow")));
        TableSkin::LoadImageOf(FindChild(screen, "dealerbutton"), folder, graphics->DealerButton());
        ReadImagePoint(FindChild(screen, "congratulation"), folder, graphics->Congratulation());
        ReadImagePoint(FindChild(screen, "log"), folder, graphics->Log());
        ReadTableTexts(*this, screen, *graphics);
        ReadTableCards(*this, screen, *graphics, folder);
        ReadTableChips(*this, screen, *graphics);
        // Has to precede ReadTablePlayers, which places bars and texts from the info image points
        // that this call stores in the seats.
        ReadTableSeats(screen, *graphics, seatCount, folder);
        ReadTablePlayers(screen, *graphics, folder);
        ReadAvatarPlaceholders(*graphics);
        return graphics;
    });
}

void CSkinResources::ReadTableBackground(CTableGraphics& graphics) const {
    // The screen is looked up again from the current skin, so the method needs nothing but the
    // graphics and can also renew the background of one that is already complete.
    const Node screen = FindChild(m_currentSkin, "tablescreen");
    const std::string folder = GetScreenImageFolder(screen);
    // The graphics object is itself the background picture, through its base class. The old
    // picture is released before the new one is loaded into the same object, and the table picture
    // below is treated likewise.
    graphics.Free();
    TableSkin::LoadImageOf(screen, folder, graphics);
    graphics.Table().Free();
    ReadImagePoint(FindChild(screen, "table"), folder, graphics.Table());
}

void CSkinResources::ReadCardImages(CTableGraphics& graphics, Node cards,
                                    const std::string& folder) const {
    Translated([&] {
        // Children with other names are skipped, and the cards may come in any order, since each
        // one finds its place by its type.
        for (const Node node : cards.children())
            if (TableSkin::IsElementNamed(node, "card"))
                ReadCard(*this, node, graphics, folder);
        // Can only be judged after the loop, when every card element has had its turn.
        CheckCardImages(*this, graphics);
    });
}

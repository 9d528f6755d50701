// The table's geometry for every seat count: everything inside the
// picture, seats apart, and cards, bets, pots and the dealer button on the
// felt without covering each other, the board, the table's texts or a seat.
#include "tools/skingen/ScreenLayout.h"
#include "tools/skingen/TableGeometry.h"
#include "tools/skingen/TableTexts.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace SkinGen {
namespace {

using Geometry = CTableGeometry;

struct Piece {
    std::string name;
    QRect rect;
};

std::string Describe(const Piece& piece) {
    const QRect& r = piece.rect;
    return piece.name + " (" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
           std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
}

// What lies on the felt at a table of that many seats.
std::vector<Piece> FeltPieces(int seatCount) {
    std::vector<Piece> pieces{{"board", Geometry::BoardRect()}};
    const auto pots = Geometry::Pots();
    for (size_t i = 0; i < pots.size(); ++i)
        pieces.push_back(
            {"pot " + std::to_string(i), Geometry::StackRect(pots[i], Geometry::PotWidth)});
    const auto seats = Geometry::Seats(seatCount);
    for (size_t i = 0; i < seats.size(); ++i) {
        const std::string seat = " of seat " + std::to_string(i + 1);
        // The widest rows: four hidden cards, and two known ones.
        pieces.push_back(
            {"cards" + seat, Geometry::CardRowRect(seats[i].cards, Geometry::SeatRowWidth())});
        pieces.push_back({"shown cards" + seat,
                          Geometry::CardRowRect(seats[i].cards, Geometry::SmallCardSize.width() +
                                                                    Geometry::UpCardSpace)});
        pieces.push_back({"bet" + seat, Geometry::StackRect(seats[i].chips)});
        pieces.push_back({"dealer button" + seat, QRect(seats[i].dealer, Geometry::DealerSize)});
    }
    return pieces;
}

bool MayOverlap(const Piece& a, const Piece& b) {
    auto is = [](const Piece& piece, const char* prefix) {
        return piece.name.rfind(prefix, 0) == 0;
    };
    // A seat's two card rows are the same place; side pots from the fourth
    // on are rare enough to share room with bets. Pots never share room: a
    // pot is often the widest stack on the table.
    if (is(a, "cards") && is(b, "shown cards") && a.name.substr(5) == b.name.substr(11))
        return true;
    auto latePot = [&](const Piece& piece) {
        return is(piece, "pot") && std::stoi(piece.name.substr(4)) >= 3;
    };
    return (latePot(a) && !is(b, "board")) || (latePot(b) && !is(a, "board"));
}

class SeatCounts : public testing::TestWithParam<int> {};

TEST_P(SeatCounts, SeatsAndPlatesFitThePictureAndStayApart) {
    const auto seats = Geometry::Seats(GetParam());
    const QRect picture(QPoint(0, 0), Geometry::Size);
    const QRect room(0, 0, Geometry::Size.width(), Geometry::BarTop);
    for (size_t i = 0; i < seats.size(); ++i) {
        const QRect plate(seats[i].plate, Geometry::PlateSize);
        const QRect avatar(seats[i].avatar, Geometry::AvatarSize);
        EXPECT_TRUE(room.contains(seats[i].block)) << "seat " << i + 1;
        EXPECT_TRUE(seats[i].block.contains(plate)) << "seat " << i + 1;
        EXPECT_TRUE(seats[i].block.contains(avatar)) << "seat " << i + 1;
        EXPECT_TRUE(picture.contains(QRect(seats[i].turnMark, Geometry::PlateSize + QSize(6, 6))));
        for (size_t j = i + 1; j < seats.size(); ++j)
            EXPECT_FALSE(seats[i].block.intersects(seats[j].block))
                << "seats " << i + 1 << " and " << j + 1;
    }
}

TEST_P(SeatCounts, CardsBetsAndPotsLieOnTheFelt) {
    for (const auto& piece : FeltPieces(GetParam()))
        EXPECT_TRUE(Geometry::OnFelt(piece.rect)) << Describe(piece);
}

TEST_P(SeatCounts, NothingOnTheFeltCoversAnotherPieceATextOrASeat) {
    auto pieces = FeltPieces(GetParam());
    std::vector<Piece> others;
    for (const auto& text : TableTexts())
        if (text.name != "stakes" && text.name != "sidepotvalue")
            others.push_back({"text " + text.name, text.box});
    const auto seats = Geometry::Seats(GetParam());
    for (size_t i = 0; i < seats.size(); ++i)
        others.push_back({"seat " + std::to_string(i + 1), seats[i].block});
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            if (!MayOverlap(pieces[i], pieces[j])) {
                EXPECT_FALSE(pieces[i].rect.intersects(pieces[j].rect))
                    << Describe(pieces[i]) << " and " << Describe(pieces[j]);
            }
        }
        const bool latePot =
            pieces[i].name.rfind("pot", 0) == 0 && std::stoi(pieces[i].name.substr(4)) >= 3;
        for (const auto& other : others) {
            if (!latePot) {
                EXPECT_FALSE(pieces[i].rect.intersects(other.rect))
                    << Describe(pieces[i]) << " and " << Describe(other);
            }
        }
    }
}

TEST_P(SeatCounts, TheTableControlsLeaveTheSeatsFree) {
    const auto seats = Geometry::Seats(GetParam());
    std::vector<Piece> controls;
    for (const auto& control : Screen("tablescreen").controls)
        controls.push_back({control.name, control.box});
    for (const auto& control : ResWindowNamed("table").controls)
        controls.push_back({control.path, control.box});
    for (const auto& text : TableTexts())
        controls.push_back({text.name, text.box});
    for (const auto& control : controls)
        for (size_t i = 0; i < seats.size(); ++i)
            EXPECT_FALSE(control.rect.intersects(seats[i].block))
                << Describe(control) << " and seat " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(TwoToTen, SeatCounts, testing::Range(2, 11));

// Controls of a window that show at the same time never cover each other
// and stay inside the window's picture.
TEST(ScreenLayout, ControlsShownTogetherDoNotOverlap) {
    auto check = [](const std::string& window, QSize size,
                    const std::vector<std::pair<Piece, std::string>>& controls) {
        const QRect picture(QPoint(0, 0), size);
        for (size_t i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(picture.contains(controls[i].first.rect))
                << window << ": " << Describe(controls[i].first);
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const auto& a = controls[i].second;
                const auto& b = controls[j].second;
                // One group shows at a time; of the state views, one view.
                const bool views = a.rfind("view ", 0) == 0 && b.rfind("view ", 0) == 0;
                const bool exclusive = views ? a != b : !a.empty() && a == b;
                if (!exclusive) {
                    EXPECT_FALSE(controls[i].first.rect.intersects(controls[j].first.rect))
                        << window << ": " << Describe(controls[i].first) << " and "
                        << Describe(controls[j].first);
                }
            }
        }
    };
    for (const auto& screen : Screens()) {
        std::vector<std::pair<Piece, std::string>> controls;
        for (const auto& control : screen.controls) {
            if (control.kind == ControlKind::StatusBar)
                continue; // it lies below the picture, which the lobby grows for it
            // The tournament lobby's state views share one place: one shows at a time.
            const bool stateView =
                control.name.size() > 7 &&
                std::isdigit(static_cast<unsigned char>(control.name[control.name.size() - 2])) &&
                (control.name.rfind("lblcap", 0) == 0 || control.name.rfind("lblinfo", 0) == 0);
            controls.push_back(
                {{control.name, control.box},
                 stateView ? "view " + std::string(1, control.name.back()) : control.group});
        }
        check(screen.element, screen.size, controls);
    }
    for (const auto& window : ResWindows()) {
        std::vector<std::pair<Piece, std::string>> controls;
        for (const auto& control : window.controls)
            if (control.kind != ResKind::Picture &&
                control.path.find("img_caption") == std::string::npos)
                controls.push_back({{control.path, control.box}, control.group});
        check(window.name, window.size, controls);
    }
}

} // namespace
} // namespace SkinGen

/*
 * Paints the window backgrounds with QPainter and returns them as QImage values. The opaque
 * windows are built from back to front: Opaque() gives an uninitialised canvas, Room() covers it
 * edge to edge, and the header, panels and list panels go on top. Login, the seats and the logo
 * start from Art::NewImage() instead, because parts of them stay transparent. Window sizes and
 * list boxes come from the ScreenLayout tables and the table's measures from CTableGeometry,
 * whereas the panel rectangles are literals that have to be kept in step with the control boxes
 * over there.
 */
#include "tools/skingen/SceneArt.h"

#include "tools/skingen/ArtBasics.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/ScreenLayout.h"
#include "tools/skingen/TableGeometry.h"

#include <QPainter>

namespace SkinGen::SceneArt {

namespace {

using namespace Palette;
using Geometry = CTableGeometry;

// QImage leaves the pixels of a new image uninitialised, so the caller has to paint the full area
// before anything else; the callers below do that with Room().
QImage Opaque(QSize size) {
    return QImage(size, QImage::Format_RGB32);
}

// Beyond reach the gradient keeps its last colour, since QGradient pads by default, so corners
// farther away than reach still get RoomDark.
void Room(QPainter& painter, QSize size, QPointF light, double reach) {
    QRadialGradient gradient(light, reach);
    gradient.setColorAt(0, RoomLight);
    gradient.setColorAt(1, RoomDark);
    painter.fillRect(QRect(QPoint(0, 0), size), gradient);
}

// A dark panel with a hairline border; the surface of every dialog part.
void DrawPanel(QPainter& painter, const QRectF& rect, QColor fill = Palette::Panel) {
    // Saving the state keeps the hint and the pen from leaking into what the caller draws next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the half pixel inset puts the border on whole pixels: a
    // panel at x = 8 has its path at 8.5 and its line covers 8 to 9.
    const QRectF r = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(Art::Rounded(r, 6), fill);
    painter.setPen(QPen(PanelBorder, 1));
    painter.drawPath(Art::Rounded(r, 6));
    painter.restore();
}

// The light panel under a list, a little larger than the list itself.
void DrawListPanel(QPainter& painter, const QRect& list) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // For a list at x = 18 the path runs at 15.5 and the border fills pixel column 15, which
    // leaves two columns of panel colour before the list begins.
    const QRectF frame = QRectF(list).adjusted(-2.5, -2.5, 2.5, 2.5);
    painter.fillPath(Art::Rounded(frame, 4), ListPanel);
    painter.setPen(QPen(PanelBorder, 1));
    painter.drawPath(Art::Rounded(frame, 4));
    painter.fillRect(QRect(list.left(), list.top(), list.width(), 20), ListHeader);
    painter.restore();
}

// The gold line takes the last two rows of the height, so a height of 56 puts it at y = 54 and
// centres the title in the 54 rows above. An empty title leaves the strip free, which
// TournamentLobby() uses because its window has image labels for the caption there.
void Header(QPainter& painter, QSize size, int height, const std::string& title) {
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, PanelHeader);
    gradient.setColorAt(1, Panel);
    painter.fillRect(QRect(0, 0, size.width(), height), gradient);
    painter.fillRect(QRect(0, height - 2, size.width(), 2), GoldDark);
    if (!title.empty())
        Art::Text(painter, QRectF(20, 0, size.width() - 40, height - 2), title, {15, true}, Gold,
                  Qt::AlignLeft | Qt::AlignVCenter);
}

// The boxes come from the screen's layout, so a list that is moved there takes its panel along. An
// unknown screen name ends in the std::out_of_range of Screen().
void ListPanels(QPainter& painter, const std::string& screen) {
    for (const auto& control : Screen(screen).controls)
        if (control.kind == ControlKind::List)
            DrawListPanel(painter, control.box);
}

// The filled ellipses go from the largest inwards and cover the middle of what came before, so the
// cloth has to follow the leather.
void Felt(QPainter& painter) {
    const QPointF c = Geometry::Centre;
    const double a = Geometry::FeltRadii.width(), b = Geometry::FeltRadii.height();
    const double rail = Geometry::RailWidth;
    painter.setRenderHint(QPainter::Antialiasing);
    // Shadow of the table on the floor.
    QRadialGradient shadow(c + QPointF(0, 16), a + rail + 30);
    shadow.setColorAt(0.8, QColor(0, 0, 0, 150));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(c + QPointF(0, 14), a + rail + 26, b + rail + 26);
    // The padded rail: leather with a soft top light and a stitched seam.
    QLinearGradient leather(0, c.y() - b - rail, 0, c.y() + b + rail);
    leather.setColorAt(0, RailLight);
    leather.setColorAt(0.5, Art::Mix(RailLight, RailDark, 0.6));
    leather.setColorAt(1, RailDark);
    painter.setBrush(leather);
    painter.setPen(QPen(QColor(20, 12, 8), 2));
    painter.drawEllipse(c, a + rail, b + rail);
    // A translucent sheen over the leather: along the horizontal axis it begins at 86 percent of
    // the outer radius, is strongest at 93 and is gone at the rim.
    QRadialGradient padding(c, a + rail);
    padding.setColorAt(0.86, QColor(255, 220, 180, 0));
    padding.setColorAt(0.93, QColor(255, 220, 180, 40));
    padding.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setBrush(padding);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(c, a + rail, b + rail);
    // Without this the seam and the wooden edge would fill their ellipses with the padding
    // gradient again.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(170, 130, 80, 140), 1, Qt::DashLine));
    painter.drawEllipse(c, a + rail / 2, b + rail / 2);
    // The wooden edge between rail and felt, then the felt with its light.
    painter.setPen(QPen(QColor(70, 44, 24), 4));
    // The pen is 4 wide and centred on a + 2, so it reaches from a to a + 4 and meets the felt's
    // outline from outside.
    painter.drawEllipse(c, a + 2, b + 2);
    QRadialGradient cloth(c - QPointF(0, 30), a);
    cloth.setColorAt(0, FeltCentre);
    cloth.setColorAt(1, FeltEdge);
    painter.setBrush(cloth);
    painter.setPen(QPen(QColor(8, 40, 24), 1));
    painter.drawEllipse(c, a, b);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 28), 2));
    painter.drawEllipse(c, a - 16, b - 16);
}

// Paints over whatever lies below BarTop, so it has to run after Felt().
void ControlBar(QPainter& painter) {
    const QSize size = Geometry::Size;
    const int top = Geometry::BarTop;
    QLinearGradient gradient(0, top, 0, size.height());
    gradient.setColorAt(0, PanelHeader);
    gradient.setColorAt(1, Panel);
    painter.fillRect(QRect(0, top, size.width(), size.height() - top), gradient);
    painter.fillRect(QRect(0, top, size.width(), 2), GoldDark);
    // The chat panel is widened by 18 on the right to take in the separate scroll bar: the chat
    // box ends at x = 476, the scroll bar at 492 and the panel at 494.
    for (const auto& control : Screen("tablescreen").controls)
        if (control.name == "chatwindow")
            DrawPanel(painter, QRectF(control.box).adjusted(-2, -2, 18, 2), QColor(16, 21, 28));
}

} // namespace

QImage Table() {
    QImage image = Opaque(Geometry::Size);
    QPainter painter(&image);
    Room(painter, Geometry::Size, QPointF(Geometry::Centre) - QPointF(0, 80),
         Geometry::Size.width() * 0.75);
    Felt(painter);
    ControlBar(painter);
    return image;
}

// The picture has the full table size, so the plates keep the coordinates they have on the table
// and need no offset when laid over it.
QImage SeatLayout(int seatCount) {
    QImage image = Art::NewImage(Geometry::Size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto seats = Geometry::Seats(seatCount);
    for (size_t i = 0; i < seats.size(); ++i) {
        const QRectF plate(QPointF(seats[i].plate), QSizeF(Geometry::PlateSize));
        painter.fillPath(Art::Rounded(plate.adjusted(0.5, 0.5, -0.5, -0.5), 7),
                         QColor(8, 11, 15, 150));
        painter.setPen(QPen(QColor(176, 186, 198, 110), 1, Qt::DashLine));
        painter.drawPath(Art::Rounded(plate.adjusted(0.5, 0.5, -0.5, -0.5), 7));
        Art::Text(painter, plate, "Seat " + std::to_string(i + 1), {7.5, false}, TextMuted);
    }
    return image;
}

QImage FeltLogo() {
    QImage image = Art::NewImage({220, 30});
    QPainter painter(&image);
    Art::Text(painter, QRectF(0, 0, 220, 30), "ORBELLE POKER", {12, true},
              QColor(255, 255, 255, 34));
    return image;
}

QImage Lobby() {
    const QSize size = Screen("lobbyscreen").size;
    QImage image = Opaque(size);
    QPainter painter(&image);
    Room(painter, size, QPointF(size.width() / 2.0, size.height() * 0.4), size.width() * 0.8);
    Header(painter, size, 56, "Orbelle Poker");
    DrawPanel(painter, QRectF(8, 132, 536, 360));
    DrawPanel(painter, QRectF(544, 132, 248, 360));
    DrawPanel(painter, QRectF(8, 498, 784, 50), PanelHeader);
    ListPanels(painter, "lobbyscreen");
    return image;
}

QImage TournamentLobby() {
    const QSize size = Screen("tournamentlobbyscreen").size;
    QImage image = Opaque(size);
    QPainter painter(&image);
    Room(painter, size, QPointF(size.width() / 2.0, size.height() * 0.4), size.width() * 0.8);
    Header(painter, size, 56, "");
    DrawPanel(painter, QRectF(12, 94, 386, 190));
    DrawPanel(painter, QRectF(402, 94, 386, 190));
    DrawPanel(painter, QRectF(12, 286, 386, 246));
    DrawPanel(painter, QRectF(402, 286, 386, 246));
    DrawPanel(painter, QRectF(12, 538, 776, 50), PanelHeader);
    ListPanels(painter, "tournamentlobbyscreen");
    return image;
}

QImage Cashier() {
    const QSize size = Screen("cashierscreen").size;
    QImage image = Opaque(size);
    QPainter painter(&image);
    Room(painter, size, QPointF(size.width() / 2.0, 0), size.width());
    DrawPanel(painter, QRectF(12, 12, size.width() - 24, 132));
    DrawPanel(painter, QRectF(12, 150, size.width() - 24, 124));
    DrawPanel(painter, QRectF(12, 330, size.width() - 24, 54), PanelHeader);
    return image;
}

QImage About() {
    const QSize size = Screen("aboutscreen").size;
    QImage image = Opaque(size);
    QPainter painter(&image);
    Room(painter, size, QPointF(size.width() / 2.0, 0), size.width());
    Header(painter, size, 64, "Orbelle Poker");
    DrawPanel(painter, QRectF(16, 76, size.width() - 32, 160));
    // The pen is 2 wide and centred one pixel inside the edge, so the frame fills exactly the
    // outermost two pixels.
    painter.setPen(QPen(GoldDark, 2));
    painter.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    return image;
}

QImage MessageBox() {
    const QSize size = Screen("tourskinmsgbox").size;
    QImage image = Opaque(size);
    QPainter painter(&image);
    Room(painter, size, QPointF(size.width() / 2.0, 0), size.width());
    Header(painter, size, 40, "Message From Server");
    DrawPanel(painter, QRectF(12, 46, size.width() - 24, 88));
    return image;
}

QImage Login() {
    const QSize size = ResWindowNamed("login").size;
    QImage image = Art::NewImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The window takes the outline of the picture's opaque pixels.
    const QPainterPath shape = Art::Rounded(QRectF(0, 0, size.width(), size.height()), 14);
    // The clip must be set before the room and header are painted, as both fill square rectangles
    // that would otherwise colour the transparent corners.
    painter.setClipPath(shape);
    Room(painter, size, QPointF(size.width() / 2.0, 0), size.width());
    Header(painter, size, 56, "Orbelle Poker");
    DrawPanel(painter, QRectF(16, 68, size.width() - 32, 164));
    // These two captions exist only in the picture; their rows at y = 86 and 122 match the edit
    // fields in LoginForm().
    Art::Text(painter, QRectF(28, 86, 88, 26), "User name", {9, false}, TextMuted,
              Qt::AlignLeft | Qt::AlignVCenter);
    Art::Text(painter, QRectF(28, 122, 88, 26), "Password", {9, false}, TextMuted,
              Qt::AlignLeft | Qt::AlignVCenter);
    // The frame is drawn unclipped: radius 13 plus half of the 2 wide pen gives the outline's
    // radius of 14.
    painter.setClipping(false);
    painter.setPen(QPen(GoldDark, 2));
    painter.drawPath(Art::Rounded(QRectF(1, 1, size.width() - 2, size.height() - 2), 13));
    return image;
}

QImage Nothing() {
    return Art::NewImage({1, 1});
}

} // namespace SkinGen::SceneArt

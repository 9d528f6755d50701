/*
 * Builds a skin folder of solid-colour pictures and a table window drawn from it, so that tests
 * can read from single pixels which picture lies where. The constructor of the skin writes the
 * files first; Fill then loads them into a table's graphics and sets every position. CTestTable
 * owns those graphics and the drawing that reads them, feeds timer messages to the animator it
 * inherits from, and notes the hooks the animator calls. PaintedTable takes the finished picture
 * from the window.
 */
#include "clients/common/dialogs/tests/TableFixture.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace FixtureColor {

// The code sits in the red channel in steps of 4: code 3 gives red 32 and code 51 gives 224, which
// still fits in a byte. Green 30 and blue 200 mark the pixel as a card.
QColor Card(int code) {
    return code < 0 ? QColor(250, 250, 250) : QColor(20 + 4 * code, 30, 200);
}

int CardAt(QRgb pixel) {
    // The back does not follow the formula for cards, so it is tested before the red value is
    // decoded.
    if (pixel == QColor(250, 250, 250).rgb())
        return -1;
    // Undoes Card: red 32 leaves 12, which is card 3. A remainder, a red below 20 or a code above
    // 51 means that no card was painted there, for example where colours were blended.
    const int red = qRed(pixel) - 20;
    if (qGreen(pixel) != 30 || qBlue(pixel) != 200 || red < 0 || red % 4 != 0 || red / 4 > 51)
        return -2;
    return red / 4;
}

// The colours of the 14 chips in the strip run from (40, 200, 100) to (235, 70, 100), so each
// index has its own.
QColor Chip(int index) {
    return QColor(40 + 15 * index, 200 - 10 * index, 100);
}

} // namespace FixtureColor

namespace {

// The sound path must agree with CFixtureSkin::Sound, which puts "snd/" before the name. The
// fixture writes no sound files; tests compare the file names that reach the recording player.
const char* const Sounds = R"(<r>
  <resources path=""><resource type="img" path="img"/><resource type="icon" path="icons"/>
    <resource type="sound" path="snd"/><resource type="text" path="txt"/></resources>
  <sounds><sound type="movecard" sound="movecard.wav"/><sound type="movemoney" sound="movemoney.wav"/>
    <sound type="congratulation" sound="congratulation.wav"/>
    <actions><sound type="fold" sound="fold.wav"/><sound type="call" sound="call.wav"/>
      <sound type="bet" sound="bet.wav"/></actions></sounds></r>)";

// Numbers the cards as Fill does for the single pictures: column 5, row 2 is code 22, the same as
// CardImage(2, 5). Column 13 holds backs.
QColor SecondSetColor(int column, int row) {
    return FixtureColor::Card(column == 13 ? -1 : column * 4 + row);
}
QColor ChipStripColor(int column, int) {
    return FixtureColor::Chip(column);
}

// Share 0 stays at the start and share 1 reaches the target; the shift is added afterwards in
// pixels. From (400, 470) to (400, 260) with share 0.3 and shift (24, 0) the result is (424, 407).
CGraphicPoint Towards(QPointF from, QPointF to, double share, QPointF shift = {}) {
    const QPointF point = from + (to - from) * share + shift;
    return {static_cast<int>(std::lround(point.x())), static_cast<int>(std::lround(point.y()))};
}

} // namespace

CFixtureSkin::CFixtureSkin() {
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it.
    std::ofstream(File("Resources.xml")) << Sounds;
    m_skin.Load(Path());
    auto player = std::make_unique<Platform::CRecordingSoundPlayer>();
    // The skin takes ownership of the player in the call below; the plain pointer is kept first so
    // that tests can still ask what was played.
    m_player = player.get();
    m_skin.SetSoundPlayer(std::move(player));
    WritePng("background.png", Width, Height, FixtureColor::Background);
    WritePng("log.png", 40, 12, QColor(0, 60, 30));
    WritePng("back.png", CardWidth, CardHeight, FixtureColor::Card(-1));
    for (int code = 0; code < 52; ++code)
        WritePng("card" + std::to_string(code) + ".png", CardWidth, CardHeight,
                 FixtureColor::Card(code));
    WriteStrip("second.png", 14, 4, CardWidth, CardHeight, SecondSetColor);
    WriteStrip("chips.png", 14, 1, ChipWidth, ChipHeight, ChipStripColor);
    WritePng("shadow.png", ChipWidth, 4, QColor(0, 0, 0));
    WritePng("button.png", 10, 10, FixtureColor::Button);
    WritePng("active.png", 60, 20, FixtureColor::Active);
    WritePng("folded.png", 60, 20, FixtureColor::Folded);
    WritePng("ownactive.png", 60, 20, FixtureColor::OwnActive);
    WritePng("turn.png", 6, 6, FixtureColor::TurnMark);
    WritePng("barbg.png", 50, 4, FixtureColor::BarBackground);
    WritePng("bar.png", 50, 4, FixtureColor::Bar);
    WritePng("congratulation.png", 100, 30, FixtureColor::Congratulation);
}

void CFixtureSkin::WritePng(const std::string& name, int width, int height, QColor color) const {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    image.save(QString::fromStdString(File(name)));
}

// The colour callback is a plain function pointer, so it can't capture anything; it gets the
// cell's column and row and must be able to answer for each cell of the grid.
void CFixtureSkin::WriteStrip(const std::string& name, int columns, int rows, int width, int height,
                              QColor (*color)(int column, int row)) const {
    QImage image(columns * width, rows * height, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            painter.fillRect(column * width, row * height, width, height, color(column, row));
    // Painting has to be finished before the image is written out.
    painter.end();
    image.save(QString::fromStdString(File(name)));
}

// Expects graphics that already know their number of seats, since the layout at the end spreads
// just that many round the table.
void CFixtureSkin::Fill(CTableGraphics& graphics) const {
    graphics.Load(File("background.png"), false);
    graphics.Log().Load(File("log.png"), false);
    graphics.Log().SetX(10);
    graphics.Log().SetY(10);
    graphics.CardBack().Load(File("back.png"), false);
    for (int code = 0; code < 52; ++code)
        graphics.CardImage(code % 4, code / 4)
            .Load(File("card" + std::to_string(code) + ".png"), false);
    // Rows come before columns here, the reverse of the order in WriteStrip.
    graphics.SecondSet().Load(File("second.png"), 4, 14);
    CChipSkin& chips = graphics.ChipSkin();
    chips.chips.Load(File("chips.png"), 1, 14);
    chips.shadow.LoadPng(File("shadow.png"));
    chips.chipVSpacing = 3;
    chips.chipHSpacing = 2;
    chips.colVSpacing = 4;
    chips.sumVSpacing = 1;
    QFont font("DejaVu Sans");
    font.setPixelSize(10);
    chips.font = {font, 0xFFFFFF};
    graphics.DealerButton().Load(File("button.png"), false);
    graphics.ActiveImage().Load(File("active.png"), false);
    graphics.FoldedImage().Load(File("folded.png"), false);
    graphics.OwnActiveImage().Load(File("ownactive.png"), false);
    // Shares the picture of the other seats' folded mark, so a pixel can't tell the two apart,
    // unlike the active marks.
    graphics.OwnFoldedImage().Load(File("folded.png"), false);
    graphics.TurnMarkImage().Load(File("turn.png"), false);
    for (CGraphicImage* bar : {&graphics.LoadBarBgImage(), &graphics.OwnLoadBarBgImage()})
        bar->Load(File("barbg.png"), false);
    for (CGraphicImage* bar : {&graphics.LoadBarImage(), &graphics.OwnLoadBarImage(),
                               &graphics.DisconnectedLoadBarImage()})
        bar->Load(File("bar.png"), false);
    graphics.Congratulation().Load(File("congratulation.png"), false);
    graphics.Congratulation().SetX(350);
    graphics.Congratulation().SetY(330);
    graphics.SetCardsPoint({400, 230});
    graphics.SetDealOrigin({400, 110});
    graphics.SetRackPoint({400, 190});
    for (const CGraphicPoint& pot :
         {CGraphicPoint(400, 300), CGraphicPoint(330, 300), CGraphicPoint(470, 300)})
        graphics.AddPotPosition(pot);

    // The seats lie on an ellipse round this point. Seat 0 is at the bottom, at (400, 470), and as
    // y grows downwards the rest follow clockwise: with four seats, seat 1 is at (70, 260) and
    // seat 2 at (400, 50).
    const QPointF centre(400, 260);
    const int n = graphics.GetSeatCount();
    for (int i = 0; i < n; ++i) {
        const double angle = M_PI / 2 + 2 * M_PI * i / n;
        const QPointF at = centre + QPointF(330 * std::cos(angle), 210 * std::sin(angle));
        CGraphicSeat& seat = graphics.GetSeat(i);
        // Only a filler for the target: with share 0 it has no influence and the shift alone
        // decides the place.
        const QPointF zero;
        seat.SetRect({static_cast<int>(at.x()) - 50, static_cast<int>(at.y()) - 25, 100, 50});
        seat.SetInfoImagePoint(Towards(at, zero, 0, {-30, -10}));
        seat.SetOwnInfoImagePoint(Towards(at, zero, 0, {-30, -10}));
        seat.SetCardsPoint(Towards(at, zero, 0, {0, -44}));
        seat.SetShownCardsPoint(Towards(at, zero, 0, {0, -40}));
        seat.SetOwnCardsPoint(Towards(at, zero, 0, {0, -48}));
        seat.SetChipsPoint(Towards(at, centre, 0.45));
        seat.SetOwnChipsPoint(Towards(at, centre, 0.45));
        // Nearer to the seat than the chips, which lie at 0.45 of the way, and moved 24 pixels to
        // the right.
        seat.SetDealerButtonPoint(Towards(at, centre, 0.3, {24, 0}));
        seat.SetTurnMarkPoint(Towards(at, zero, 0, {32, -10}));
        seat.SetLoadBarBgPoint(Towards(at, zero, 0, {-25, 12}));
        seat.SetLoadBarPoint(Towards(at, zero, 0, {-25, 12}));
        seat.SetOwnLoadBarBgPoint(Towards(at, zero, 0, {-25, 12}));
        seat.SetOwnLoadBarPoint(Towards(at, zero, 0, {-25, 12}));
    }
}

Poker::CTableInfo FixtureTable(int seats, int gameLetter, int moneyLetter) {
    Poker::CTableInfo table;
    table.id = 77;
    table.seats = seats;
    table.type = gameLetter;
    table.baseStake = 200;
    table.potType = 'F';
    table.mt = moneyLetter;
    return table;
}

CTestTable::CTestTable(CFixtureSkin& skin, const Poker::CTableInfo& table, int gameLetter)
    : CTestTable(skin, table, gameLetter, nullptr) {}

CTestTable::CTestTable(CFixtureSkin& skin, const Poker::CTableInfo& table, int gameLetter,
                       std::unique_ptr<CTableGraphics> graphics)
    : CAnimatorT<CTestTable>(table, gameLetter, 0), m_skin(skin), m_graphics(std::move(graphics)) {
    // Without graphics from the caller the fixture's own are made. They need the seat count before
    // Fill lays the seats out.
    if (!m_graphics) {
        m_graphics = std::make_unique<CTableGraphics>(this, table.seats);
        m_skin.Fill(*m_graphics);
    }
    // The drawing keeps working on the graphics, so it is made after them; declared later in the
    // class, it is also destroyed first.
    m_drawing = std::make_unique<CTableDrawing>(*m_graphics, *this);
    resize(m_graphics->GetWidth(), m_graphics->GetHeight());
    Create();
}

// The window goes while the graphics and the drawing still exist, as members are destroyed only
// after this body.
CTestTable::~CTestTable() {
    DestroyWindow();
}

// Draws the frame anew and asks for a repaint of the whole window; the count lets a test tell this
// from the partial repaints of InvalidateRect.
void CTestTable::RedrawTable() {
    ++m_fullRedraws;
    m_drawing->Draw();
    update();
}

// Leaves the frame as it is: only the given part is painted again, with the sprites in their
// present places.
void CTestTable::InvalidateRect(const QRect& rect) {
    m_invalidated.push_back(rect);
    update(rect);
}

void CTestTable::SetSeatActionText(int seat, unsigned action) {
    m_calls.push_back("SetSeatActionText " + std::to_string(seat) + " " + std::to_string(action));
}

// Timer messages count as handled whatever the animator says; its own answer travels in the result
// as 1 or 0. Tests switch animation and sound through the two public members.
bool CTestTable::ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                      Platform::LPARAM, Platform::LRESULT& result) {
    if (message != Platform::WM_TIMER)
        return false;
    result = OnTimer(static_cast<std::uintptr_t>(wParam), m_animation, m_sound) ? 1 : 0;
    return true;
}

// Copies only the exposed part of the frame, from the same place in it, and then paints the
// sprites so that they lie on top.
void CTestTable::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect rect = event->rect();
    m_drawing->CopyFrame(rect.topLeft(), rect.topLeft(), rect.width(), rect.height(), painter);
    PaintSprites(painter);
}

// Grabbing renders the widget at once, without waiting for a paint event. The fixed format keeps
// comparisons of two pictures independent of the screen's format.
QImage PaintedTable(CTestTable& table) {
    return table.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

class CGameData;
class CGraphicImage;
class CGraphicSeat;
class CTableGraphics;
class QPainter;

namespace Controls {
class CPainterContext;
}

// Composes the picture of a table from the shown state of its store and the
// skin's table graphics into one frame image (premultiplied, table size)
// that the window's paint copies. The background, seat-layout overlay and
// log are composed once into a static layer. Only the user-interface thread
// draws; nothing here paints on a window.
class CTableDrawing {
public:
    CTableDrawing(CTableGraphics& graphics, const CGameData& store);

    // Recomposes the whole frame.
    void Draw();
    // The frame, composed first when it never was.
    const QImage& Frame();
    // Copies that piece of the frame to (dst) on the painter.
    void CopyFrame(QPoint src, QPoint dst, int width, int height, QPainter& target);
    // Recomposes the active seat's time bar in the frame; the rectangle that
    // changed, empty when there is no active seat.
    QRect DrawActionClock();

    // Where the animator's sprites land and start.
    QPoint NextSeatCardPoint(int seat) const;
    QPoint NextBoardCardPoint() const;
    // The left end of the bottom of the seat's bet stack, aligned.
    QPoint SeatBetPoint(int seat) const;

    // Seats 0 .. n/2-1, then n-1 down to n/2: the halves are painted from
    // the ends towards the middle.
    static std::vector<int> SeatOrder(int seatCount);
    // Left edge of a row of that width at x with the alignment, kept inside
    // the table: never left of 0, and pulled left while it reaches the right
    // edge.
    static int PlaceRow(int x, int width, int align, int tableWidth);

private:
    bool IsOwnSeat(int seat) const;
    void DrawStaticLayer();
    void DrawState(QPainter& painter);
    void DrawBoardCards(Controls::CPainterContext& dc);
    void DrawPots(QPainter& painter);
    void DrawHiddenCards(int seat, Controls::CPainterContext& dc);
    void DrawCardBacks(int count, int x, int y, int align, Controls::CPainterContext& dc);
    void DrawSeatBet(int seat, QPainter& painter);
    void DrawSeatCards(int seat, Controls::CPainterContext& dc);
    void DrawSeatCardRow(int seat, const std::vector<int>& cards, bool hiddenToo,
                         Controls::CPainterContext& dc);
    void DrawSeatBox(int seat, QPainter& painter);
    void DrawTimeBar(int seat, QPoint origin, Controls::CPainterContext& dc);
    void DrawFace(int card, int x, int y, bool winning, Controls::CPainterContext& dc);
    void DrawSecondSetCard(int card, int x, int y, bool winning, Controls::CPainterContext& dc);
    int TimeBarWidth(int barWidth) const;
    bool IsWinningSeatCard(int card, int seat) const;
    bool IsWinningBoardCard(int card) const;
    bool DimsLosingCards() const;
    int TableWidth() const;
    int BoardRowLeft() const;

    CTableGraphics& m_graphics;
    const CGameData& m_store;
    QImage m_frame;
    QImage m_static;
};

// What the windows cost to draw: a lobby list of many rows scrolled and
// repainted, and one frame of a table window composed into its frame image
// and painted to the screen, beside a plain copy of an image of the table's
// size, the floor of any frame. Allocations are counted, so a list that
// allocated per row of its model would show it at 10 000 rows against 100.
#include "platform/ui/Fonts.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Painting.h"
#include "platform/ui/WindowHelpers.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {
// Raised by the operator new below. It is atomic because any thread of the process may allocate;
// memory that a library takes straight from malloc is not counted.
std::atomic<long> Allocations{0};
}

// Replaces the global operator new for the whole program, so library code that uses it is counted
// too. malloc(0) may return null, which would look like a failure here, so a request for 0 bytes
// asks for 1.
void* operator new(std::size_t size) {
    ++Allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}
// Must stay paired with the malloc above. The sized form below does the same, since the compiler
// may choose either.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

using namespace Platform;

namespace {

constexpr int TableWidth = 800;
constexpr int TableHeight = 560;

// The owner of a lobby list: rows as received and the display index.
struct LobbyRows {
    struct Row {
        std::string name;
        int stake;
        int players;
    };
    std::vector<Row> rows;
    std::vector<int> index;

    explicit LobbyRows(int count) {
        for (int i = 0; i < count; ++i) {
            // The multiplier scatters the stakes: row 1 gets 919, row 2 gets 838. At 10 000 rows
            // the largest product is about 79 million, which still fits an int.
            rows.push_back({"Table " + std::to_string(i), (i * 7919) % 1000, i % 10});
            // The display order is the reverse of the received order: with 100 rows, display row 0
            // shows row 99. Each lookup thus goes through the index.
            index.push_back(count - 1 - i);
        }
    }
    // Builds a new string on each call, so the allocations of a frame follow the number of cells
    // the view asks for. A stake of 919 reads "919/1838".
    std::string Cell(int row, int column) const {
        const Row& r = rows[index[row]];
        switch (column) {
        case 0:
            return r.name;
        case 1:
            return std::to_string(r.stake) + "/" + std::to_string(2 * r.stake);
        case 2:
            return std::to_string(r.players) + "/10";
        default:
            return "No Limit";
        }
    }
};

void BM_ListScrollAndRepaint(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    LobbyRows owner(count);
    CListView view;
    view.resize(600, 400);
    view.Model().SetCellText([&owner](int row, int column) { return owner.Cell(row, column); });
    SetListViewColumns(view, {{165, "Table", LVCFMT_LEFT},
                              {65, "Stakes", LVCFMT_CENTER},
                              {35, "Plrs", LVCFMT_CENTER},
                              {45, "Limit", LVCFMT_RIGHT}});
    view.SetItemCount(count);
    view.show();
    // Lets the first show, layout and paint happen before the count is taken, so that they are not
    // charged to the frames.
    QApplication::processEvents();
    QScrollBar& bar = *view.verticalScrollBar();
    int position = 0;
    long frames = 0;
    const long before = Allocations;
    for (auto _ : state) {
        // Wraps within 0 to maximum: with a maximum of 96 the positions run 37, 74, 14. The added
        // 1 also keeps the divisor above zero when there is nothing to scroll.
        position = (position + 37) % (bar.maximum() + 1);
        bar.setValue(position);
        // repaint draws before it returns; update would only queue a paint that this loop never
        // dispatches.
        view.viewport()->repaint();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(Allocations - before) / static_cast<double>(frames);
    state.counters["rows"] = count;
}
BENCHMARK(BM_ListScrollAndRepaint)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

QImage Filled(int width, int height, QColor color) {
    QImage image = CreateSurface(width, height);
    image.fill(color);
    return image;
}

// A round chip with soft edges: alpha everywhere but its middle.
QImage Chip() {
    QImage chip = CreateSurface(24, 24);
    QPainter painter(&chip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 3));
    painter.setBrush(QColor(200, 30, 30, 230));
    // The pen is 3 wide and centred on the outline, so an inset of 1.5 makes the ring reach
    // exactly from 0 to 24.
    painter.drawEllipse(QRectF(1.5, 1.5, 21, 21));
    return chip;
}

// A card with rounded, transparent corners.
QImage Card() {
    QImage card = CreateSurface(54, 72);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 53, 71), 5, 5);
    return card;
}

// The table window: one frame image, composed whole each frame here (the
// worst case: everything changed), painted in paintEvent.
class TableWindow : public QWidget {
public:
    TableWindow()
        : m_background(Filled(TableWidth, TableHeight, QColor(20, 90, 40))), m_chip(Chip()),
          m_card(Card()), m_frame(CreateSurface(TableWidth, TableHeight)),
          m_font(CreateFont("DejaVu Sans", -12, 700, false)) {
        resize(TableWidth, TableHeight);
        // Tells Qt not to clear the background first; this holds as long as paintEvent covers the
        // whole widget, which the frame of the same size does.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // Draws in painter's order, back to front. The background covers the whole frame, so nothing
    // of the previous frame needs clearing.
    void Compose() {
        QPainter painter(&m_frame);
        DrawBitmap(painter, 0, 0, m_background, m_background.rect(), false);
        // Two rows of ten chips: chip 13 lies at x 300, y 360. They are 24 wide at a pitch of 50,
        // so neighbours do not overlap.
        for (int i = 0; i < 20; ++i)
            DrawBitmap(painter, 150 + (i % 10) * 50, 330 + (i / 10) * 30, m_chip, m_chip.rect(),
                       true);
        for (int i = 0; i < 10; ++i)
            DrawBitmap(painter, 120 + i * 58, 220, m_card, m_card.rect(), true);
        painter.setFont(m_font);
        painter.setPen(Qt::white);
        // Two rows of five labels: label 7 lies at x 320, y 480 and reads "Player 7  $1,207.00".
        for (int i = 0; i < 10; ++i)
            DrawText(painter, QStringLiteral("Player %1  $1,%2.00").arg(i).arg(200 + i),
                     QRect(20 + (i % 5) * 150, 40 + (i / 5) * 440, 140, 20),
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, m_frame);
    }

private:
    QImage m_background;
    QImage m_chip;
    QImage m_card;
    QImage m_frame;
    QFont m_font;
};

void BM_TableFrameComposeAndPaint(benchmark::State& state) {
    TableWindow window;
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.Compose();
        // Paints synchronously, so the time of the iteration includes paintEvent.
        window.repaint();
    }
}
BENCHMARK(BM_TableFrameComposeAndPaint)->Unit(benchmark::kMicrosecond);

// The window is never shown; Compose draws into m_frame alone. The difference from the benchmark
// above is the cost of the paint.
void BM_TableFrameComposeOnly(benchmark::State& state) {
    TableWindow window;
    for (auto _ : state)
        window.Compose();
}
BENCHMARK(BM_TableFrameComposeOnly)->Unit(benchmark::kMicrosecond);

void BM_PlainImageCopy(benchmark::State& state) {
    const QImage source = Filled(TableWidth, TableHeight, QColor(20, 90, 40));
    QImage target = CreateSurface(TableWidth, TableHeight);
    for (auto _ : state) {
        QPainter painter(&target);
        // Source mode overwrites the target without blending, which keeps this a plain copy.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, source);
        // Ends the painter before the pixels are read, so that the drawing is complete within the
        // iteration.
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetBytesProcessed(state.iterations() * source.sizeInBytes());
}
BENCHMARK(BM_PlainImageCopy)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // A platform chosen by the caller wins. The default must be set before QApplication is
    // constructed, because that is when Qt loads its platform plugin.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const QString family = LoadFontFile(BENCH_FONT_FILE);
    // Stops here rather than measure text in some substitute font, whose figures could not be
    // compared.
    if (family.isEmpty()) {
        std::cerr << "cannot load " << BENCH_FONT_FILE << '\n';
        return 1;
    }
    QFont font(family);
    font.setPixelSize(12);
    QApplication::setFont(font);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

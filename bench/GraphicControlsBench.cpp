// What a skinned main window costs to repaint whole: a 1024 x 768 owner with
// 20 buttons, 20 texts, 10 check boxes, a slider and a list showing 40 of
// 10 000 rows, every control composing its look over the owner's
// background; beside it the owner painting its background alone.
#include "platform/ui/Fonts.h"
#include "platform/ui/ListView.h"
#include "platform/ui/WindowHelpers.h"
#include "skin/PainterContext.h"
#include "skin/graphic/GraphicButtonControl.h"
#include "skin/graphic/GraphicCheckboxControl.h"
#include "skin/graphic/GraphicControlOwner.h"
#include "skin/graphic/GraphicListViewControl.h"
#include "skin/graphic/GraphicSliderControl.h"
#include "skin/graphic/GraphicTextControl.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times a forced repaint of an owner window with its skinned controls, and of the same window
// without them; the difference is what the controls cost. Pictures draws the skin images and saves
// them to a temporary folder, and the owner and the controls load them by path. The owner draws
// its background in its own paint event and hands out pieces of it through PaintBackground. main
// must create the application and set the font before the benchmarks run, because they create
// widgets.
constexpr int Width = 1024;
constexpr int Height = 768;

// Skin pictures written once as PNG files.
class Pictures {
public:
    // The running number keeps the names apart: 0.png, 1.png and so on within one folder.
    std::string Write(const QImage& image) {
        const QString path = m_folder.filePath(QString::number(m_count++) + ".png");
        image.save(path, "PNG");
        return path.toStdString();
    }
    // A face transparent around its rounded corners, so that the owner's
    // background is composed under it.
    std::string Face(int width, int height, QColor color) {
        QImage image(width, height, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so the corners are transparent only because of this
        // fill.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(color);
        // The half pixel keeps the one-pixel outline on whole pixels and inside the image: a 100 x
        // 28 face gets edges at 0.5 and 99.5 across, 0.5 and 27.5 down.
        painter.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 6, 6);
        return Write(image);
    }

private:
    QTemporaryDir m_folder;
    int m_count = 0;
};

class Owner : public QWidget, public CGraphicControlOwner {
public:
    explicit Owner(Pictures& pictures) {
        resize(Width, Height);
        QImage pattern(Width, Height, QImage::Format_RGB32);
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                pattern.setPixel(x, y, qRgb(x % 256, y % 256, 64));
        m_background.Load(pictures.Write(pattern), false);
    }
    void PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                         Controls::CPainterContext& dc) override {
        // DrawFragment takes the destination before the source, the reverse of this method's own
        // parameters.
        m_background.DrawFragment(dst.x(), dst.y(), src.x(), src.y(), cx, cy, dc);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        Controls::CPainterContext dc(painter);
        m_background.Draw(dc);
    }

private:
    CGraphicImage m_background;
};

// The controls of a busy main window, placed on the owner.
struct Controls20 {
    // Held by pointer, so that a control keeps its address when the vector grows.
    std::vector<std::unique_ptr<CGraphicButtonControl>> buttons;
    std::vector<std::unique_ptr<CGraphicTextControl>> texts;
    std::vector<std::unique_ptr<CGraphicCheckboxControl>> checks;
    CGraphicSliderControl slider;
    CGraphicListViewControl list;

    // The widgets are children of the owner, which deletes them. The control objects belong to
    // this struct and, being declared after the owner in the benchmark, are destroyed before it.
    Controls20(Owner& owner, Pictures& pictures) {
        const std::string face = pictures.Face(100, 28, QColor(30, 110, 50));
        const std::string box = pictures.Face(13, 13, Qt::white);
        const std::string mark = pictures.Face(7, 7, Qt::black);
        for (int i = 0; i < 20; ++i) {
            auto& button = *buttons.emplace_back(std::make_unique<CGraphicButtonControl>());
            // Four columns and five rows: button 5 stands at x 120, y 46. The last one ends at x
            // 440 and y 182, clear of the list at x 470 and the texts at y 200.
            Place(button, owner, QRect(10 + (i % 4) * 110, 10 + (i / 4) * 36, 100, 28));
            button.Load(face, true);
            button.CreateFont("DejaVu Sans", 9, "bold", "", Qt::white);
            button.SetText("Button " + std::to_string(i + 1));
            button.SubclassWindow(new QPushButton(&owner));

            auto& text = *texts.emplace_back(std::make_unique<CGraphicTextControl>());
            // Two columns of ten; the last text ends at y 418, above the check boxes at 430.
            Place(text, owner, QRect(10 + (i % 2) * 220, 200 + (i / 2) * 22, 210, 20));
            text.CreateFont("DejaVu Sans", 9, "", "", Qt::white);
            text.SetText("Label text number " + std::to_string(i + 1));
            text.SubclassWindow(new QLabel(&owner));
        }
        for (int i = 0; i < 10; ++i) {
            auto& check = *checks.emplace_back(std::make_unique<CGraphicCheckboxControl>());
            check.Load(box, false);
            check.Image(ControlImage::Selected).Load(mark, false);
            Place(check, owner, QRect(10 + (i % 2) * 220, 430 + (i / 2) * 24, 210, 20));
            check.CreateFont("DejaVu Sans", 9, "", "", Qt::white);
            check.SetText("Option " + std::to_string(i + 1));
            auto* item = new QCheckBox(&owner);
            // Even numbers are checked, which is the whole left column, five of the ten.
            item->setChecked(i % 2 == 0);
            check.SubclassWindow(item);
        }
        // No size is given here; the slider's 400 x 30 is set on its widget below, before the
        // control takes it over.
        Place(slider, owner, QRect(10, 560, 0, 0));
        slider.Image(ControlImage::Selected).Load(pictures.Face(400, 6, QColor(20, 20, 90)), false);
        slider.Image(ControlImage::Focused).Load(pictures.Face(12, 20, Qt::lightGray), false);
        auto* sliderItem = new QSlider(&owner);
        sliderItem->setGeometry(0, 0, 400, 30);
        slider.SubclassWindow(sliderItem);

        Place(list, owner, QRect(470, 10, 544, 740));
        auto* view = new Platform::CListView(&owner);
        // Cell texts are made on request rather than stored: row 37 gives "Table 37" in the first
        // column and "7/10" in the other two.
        view->Model().SetCellText([](int row, int column) {
            return column == 0 ? "Table " + std::to_string(row) : std::to_string(row % 10) + "/10";
        });
        view->SetItemCount(10000);
        list.SubclassWindow(view);
        Platform::SetListViewColumns(*view, {{3, "Table", 0}, {1, "Stakes", 0}, {1, "Players", 0}});
    }

    // Called for each control before its SubclassWindow, so owner and box are known by then.
    static void Place(CGraphicControl& control, Owner& owner, QRect box) {
        control.SetOwner(&owner);
        control.SetX(box.x());
        control.SetY(box.y());
        control.SetWidth(box.width());
        control.SetHeight(box.height());
    }
};

void BM_RepaintWithControls(benchmark::State& state) {
    Pictures pictures;
    Owner owner(pictures);
    Controls20 controls(owner, pictures);
    owner.show();
    // Handles the events that showing the window has queued, so that they do not fall into the
    // timed loop.
    QApplication::processEvents();
    for (auto _ : state)
        owner.repaint();
}
BENCHMARK(BM_RepaintWithControls)->Unit(benchmark::kMicrosecond);

// Same owner and same setup as above, so that only the controls differ.
void BM_RepaintBackgroundOnly(benchmark::State& state) {
    Pictures pictures;
    Owner owner(pictures);
    owner.show();
    QApplication::processEvents();
    for (auto _ : state)
        owner.repaint();
}
BENCHMARK(BM_RepaintBackgroundOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks the platform in its constructor. A value set by
    // the caller is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const QString family = Platform::LoadFontFile(BENCH_FONT_FILE);
    if (family.isEmpty()) {
        std::cerr << "cannot load " << BENCH_FONT_FILE << '\n';
        return 1;
    }
    QFont font(family);
    // A size in pixels does not depend on the screen's resolution, unlike one in points.
    font.setPixelSize(12);
    QApplication::setFont(font);
    // Comes after QApplication, which has by then taken its own options out of argv.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

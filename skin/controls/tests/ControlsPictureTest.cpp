// Every control in every state over a background, written to
// controls-test.png in the build folder for a person to look at.
#include "platform/ui/Screenshot.h"
#include "skin/controls/ButtonControl.h"
#include "skin/controls/ButtonGroup.h"
#include "skin/controls/CheckBoxControl.h"
#include "skin/controls/EditControl.h"
#include "skin/controls/HyperlinkControl.h"
#include "skin/controls/ImgLabelControl.h"
#include "skin/controls/LabelControl.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/controls/tests/ControlsFixture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTest>
#include <functional>
#include <list>

using namespace ControlsTest;

namespace {

using FramePainter = std::function<void(QPainter&, const QRectF&, int row)>;

// Adds drawing of antialiased strips and a shared way to create and load controls, so that the
// test below mostly lists what should appear.
class ControlsPictureTest : public ControlsTest::ControlsTest {
protected:
    void PaintStrip(const std::string& name, QSize frame, int rows, const FramePainter& paint) {
        QImage strip(frame.width(), frame.height() * rows, QImage::Format_ARGB32);
        // A new QImage has undefined contents, and the corners outside the rounded frames must be
        // transparent.
        strip.fill(Qt::transparent);
        QPainter painter(&strip);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int row = 0; row < rows; ++row)
            paint(painter, QRectF(0, row * frame.height(), frame.width(), frame.height()), row);
        // Painting has to end before the image is saved.
        painter.end();
        WriteImage(name, strip);
    }

    // Creates, loads and returns a control of any kind. A list never moves its elements, so
    // references and pointers to earlier controls stay valid while more are added. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    template <class T> T& Add(std::list<T>& controls, const std::string& path) {
        T& control = controls.emplace_back();
        EXPECT_TRUE(control.Create(&window, ++lastId, &background));
        EXPECT_TRUE(TryLoadControl(provider, path, control)) << path;
        return control;
    }

    int lastId = 100;
};

void PaintButtonFrame(QPainter& painter, const QRectF& frame, int row) {
    // normal, hovered, pressed, disabled
    const QColor tops[] = {QColor(96, 140, 210), QColor(130, 175, 240), QColor(50, 85, 150),
                           QColor(150, 150, 150)};
    // The gradient runs between the corners of this row's frame, so every row shows the full range
    // from light to dark.
    QLinearGradient gradient(frame.topLeft(), frame.bottomLeft());
    gradient.setColorAt(0, tops[row].lighter(130));
    gradient.setColorAt(1, tops[row].darker(130));
    painter.setPen(QPen(QColor(20, 30, 60), 1));
    painter.setBrush(gradient);
    // A pen one pixel wide is centred on its path. Moving the path in by half a pixel puts the
    // line on whole pixels and keeps it inside the frame.
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
}

void PaintCheckFrame(QPainter& painter, const QRectF& frame, int row) {
    painter.setPen(QPen(QColor(40, 40, 40), 1.5));
    painter.setBrush(QColor(250, 250, 250));
    painter.drawRoundedRect(frame.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    // Only row 1, the checked one, gets a tick. For an 18 x 18 frame it starts at (4, 27), turns
    // at (7, 32) and ends at (15, 22).
    if (row == 1) {
        QPainterPath tick;
        tick.moveTo(frame.left() + 4, frame.center().y());
        tick.lineTo(frame.left() + 7, frame.bottom() - 4);
        tick.lineTo(frame.right() - 3, frame.top() + 4);
        painter.setPen(QPen(QColor(20, 120, 40), 2.5));
        // Without this the open path would be filled as a shape.
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
}

void PaintEditFrame(QPainter& painter, const QRectF& frame, int row) {
    // normal, focused or hovered, read-only or disabled
    const QColor borders[] = {QColor(120, 120, 120), QColor(60, 120, 230), QColor(160, 160, 160)};
    const QColor fills[] = {QColor(255, 255, 255), QColor(255, 255, 240), QColor(215, 215, 215)};
    // Row 1 has a border two pixels wide. The inset of one pixel below is half of that, so the
    // border just touches the edge of the frame without being cut.
    painter.setPen(QPen(borders[row], row == 1 ? 2 : 1));
    painter.setBrush(fills[row]);
    painter.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 3, 3);
}

void PaintPlate(QPainter& painter, const QRectF& frame, int) {
    painter.setPen(QPen(QColor(120, 90, 20), 1));
    // The fill is slightly translucent, so the felt shows through the plate.
    painter.setBrush(QColor(240, 210, 120, 220));
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
}

std::string Node(const std::string& name, const std::string& file, int x, int y, int w, int h,
                 const std::string& text, const std::string& extra = "") {
    // An empty file name leaves out the file element altogether, as labels and links have no
    // frames. The text element is always written, even when empty.
    return "<res name=\"" + name + "\">" + (file.empty() ? "" : "<file src=\"" + file + "\"/>") +
           "<pos x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" w=\"" +
           std::to_string(w) + "\" h=\"" + std::to_string(h) + "\"/>" + extra + "<text>" + text +
           "</text></res>";
}

// A felt-green table top, lighter in the middle.
QImage Felt(int width, int height) {
    QImage felt(width, height, QImage::Format_RGB32);
    QPainter painter(&felt);
    // The radius for 480 x 240 is 320, while a corner is about 268 from the centre, so the darkest
    // colour is never quite reached.
    QRadialGradient gradient(width / 2.0, height / 2.0, width / 1.5);
    gradient.setColorAt(0, QColor(40, 120, 70));
    gradient.setColorAt(1, QColor(10, 50, 30));
    painter.fillRect(felt.rect(), gradient);
    return felt;
}

TEST_F(ControlsPictureTest, EveryControlInEveryState) {
    WriteImage("felt.png", Felt(480, 240));
    // Replaces the background that the fixture loaded, and FitWindow then enlarges the window from
    // 320 x 200 to 480 x 240 so that all the controls below have room.
    background.Picture().LoadPng((folder / "felt.png").string());
    background.FitWindow(window);
    // The same painter makes a strip of three rows, for buttons that blend row 0 when disabled,
    // and one of four, whose last row is the disabled frame.
    PaintStrip("button.png", {70, 26}, 3, PaintButtonFrame);
    PaintStrip("button4.png", {70, 26}, 4, PaintButtonFrame);
    PaintStrip("check.png", {18, 18}, 2, PaintCheckFrame);
    PaintStrip("edit.png", {110, 24}, 3, PaintEditFrame);
    PaintStrip("plate.png", {96, 24}, 1, PaintPlate);
    const std::string white = R"(<style font-name="DejaVu Sans" font-size="9" color="#FFFFFF"/>)";
    const std::string bold =
        R"(<style font-name="DejaVu Sans" font-size="9" font-weight="bold" color="#FFFFFF"/>)";
    const std::string dark = R"(<style font-name="DejaVu Sans" font-size="9" color="#202020"/>)";
    const std::string link = R"(<style font-name="DejaVu Sans" font-size="9" color="#FFE080"/>)"
                             R"(<style name="hover" font-name="DejaVu Sans" font-size="9" )"
                             R"(font-weight="bold" color="#FFFFFF"/>)";
    const char* const opaque = R"(<params disabled-transparent="false"/>)";
    std::string nodes;
    const char* const buttons[] = {"Normal", "Hover", "Pressed", "Checked", "Disabled"};
    // Buttons are 70 wide at a step of 76, so they start at 10, 86, 162, 238 and 314 with gaps of
    // 6.
    for (int i = 0; i < 5; ++i)
        nodes +=
            Node("b" + std::to_string(i), "button.png", 10 + 76 * i, 12, 70, 26, buttons[i], bold);
    nodes += Node("b5", "button4.png", 10, 46, 70, 26, "Off, 4", bold + opaque);
    // The width is 0 because a check box takes its size from its frame and caption. The caption
    // itself is set after loading.
    nodes += Node("chk0", "check.png", 100, 50, 0, 18, "", white);
    nodes += Node("chk1", "check.png", 220, 50, 0, 18, "", white);
    nodes += Node("lbl", "", 10, 84, 120, 18, "A label", white);
    nodes +=
        Node("lbla", "", 140, 84, 0, 18, "Autosized label", white + R"(<params autosize="true"/>)");
    nodes += Node("lnk0", "", 340, 50, 60, 18, "A link", link);
    nodes += Node("lnk1", "", 340, 84, 100, 18, "Hovered link", link);
    const char* const aligns[] = {"left", "center", "right"};
    // Each plate's picture is exactly as large as its box, and the captions name the alignments
    // they are given.
    for (int i = 0; i < 3; ++i)
        nodes += "<res name=\"plate" + std::to_string(i) + "\"><file src=\"plate.png\"/><pos x=\"" +
                 std::to_string(10 + 106 * i) + "\" y=\"110\" w=\"96\" h=\"24\" align=\"" +
                 aligns[i] + "\"/>" + dark + "<text>" + aligns[i] + "</text></res>";
    // Four edits in two columns and two rows: i % 2 picks the column and i / 2 the row, so number
    // 3 stands at (126, 178).
    for (int i = 0; i < 4; ++i)
        nodes += Node("edt" + std::to_string(i), "edit.png", 10 + 116 * (i % 2), 146 + 32 * (i / 2),
                      110, 24, "", dark);
    nodes += Node("pwd", "edit.png", 242, 146, 110, 24, "", dark);
    // All nodes go into one document, because the controls are loaded by path from it afterwards.
    LoadRes(nodes);

    std::list<Controls::CButtonControl> buttonList;
    // Pointers in node order, so that b[i] is the button of node "b" + i. They stay valid because
    // the list does not move its elements.
    std::vector<Controls::CButtonControl*> b;
    for (int i = 0; i < 6; ++i)
        b.push_back(&Add(buttonList, "/b" + std::to_string(i)));
    // Hover and pressed are set directly, without a real pointer or a click, and so last until the
    // picture is taken.
    MoveMouse(*b[1], {5, 5});
    b[2]->setDown(true);
    Controls::CButtonGroup tabs;
    tabs.Add({b[3], nullptr});
    // Selecting through the group gives the checked look, which is drawn with row 2 like the
    // pressed one.
    tabs.Select(*b[3]);
    // Both are disabled, but this one blends its normal frame with the background while the next
    // draws its own fourth row.
    b[4]->setEnabled(false);
    b[5]->setEnabled(false);

    std::list<Controls::CCheckBoxControl> boxes;
    Add(boxes, "/chk0").SetText("Remember me");
    auto& checked = Add(boxes, "/chk1");
    checked.SetText("Save password");
    checked.setChecked(true);

    std::list<Controls::CLabelControl> labels;
    Add(labels, "/lbl");
    // The longer text replaces the one from the node, so the picture shows whether the label has
    // grown with it.
    Add(labels, "/lbla").SetText("Autosized label, longer");
    std::list<Controls::CHyperlinkControl> links;
    Add(links, "/lnk0");
    MoveMouse(Add(links, "/lnk1"), {5, 5});
    std::list<Controls::CImgLabelControl> plates;
    for (int i = 0; i < 3; ++i)
        Add(plates, "/plate" + std::to_string(i));

    std::list<Controls::CEditControl> edits;
    std::vector<Controls::CEditControl*> e;
    for (int i = 0; i < 4; ++i) {
        // Made by hand and not with Add, because Create takes one more argument here. The ids
        // still come from lastId and stay unique.
        Controls::CEditControl& edit = edits.emplace_back();
        ASSERT_TRUE(edit.Create(&window, ++lastId, &background, true));
        ASSERT_TRUE(TryLoadControl(provider, "/edt" + std::to_string(i), edit));
        e.push_back(&edit);
    }
    e[0]->SetText("normal");
    e[1]->SetText("focused");
    e[2]->SetText("read-only");
    e[2]->setReadOnly(true);
    e[3]->SetText("disabled");
    e[3]->setEnabled(false);
    Controls::CEditControl& password = edits.emplace_back();
    ASSERT_TRUE(password.Create(&window, ++lastId, &background));
    ASSERT_TRUE(TryLoadControl(provider, "/pwd", password));
    password.SetText("secret");
    // Focus shows only in an active window, so the window is activated and waited for before the
    // second edit gets it.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    e[1]->setFocus();

    const std::string path = TEST_OUTPUT_DIR "/controls-test.png";
    ASSERT_TRUE(Platform::SaveWindowPng(window, path));
    // Only the size of the saved picture is checked. Whether the controls look right is left to
    // the person who opens it.
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), window.size());
}

} // namespace

// A picture of one control of each kind over an owner's background, written
// to the build folder for a person to look at.
#include "GraphicFixture.h"
#include "platform/ui/WindowHelpers.h"
#include "skin/graphic/GraphicButtonControl.h"
#include "skin/graphic/GraphicCheckboxControl.h"
#include "skin/graphic/GraphicEditControl.h"
#include "skin/graphic/GraphicListViewControl.h"
#include "skin/graphic/GraphicScrollBarControl.h"
#include "skin/graphic/GraphicSliderControl.h"
#include "skin/graphic/GraphicStatusBarControl.h"
#include "skin/graphic/GraphicTextControl.h"

#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

using namespace GraphicTest;

namespace {

// A rounded face of the skin, transparent around its corners.
QImage Face(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the corners are clear only because of this fill.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    painter.setPen(color.darker(150));
    // The half pixel puts the one pixel outline on pixel centres: a face 100 wide is drawn from
    // 0.5 to 99.5, so its edge is neither cut off nor smeared over two pixels.
    painter.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 6, 6);
    return image;
}

QIcon Dot(QColor color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color);
    // Ten pixels wide at 3 leaves an equal margin of 3 on both sides of the 16 pixel icon.
    painter.drawEllipse(3, 3, 10, 10);
    return QIcon(pixmap);
}

// Gives a control its owner and box. Call it before SubclassWindow, and after loading an image of
// another size, since loading changes the box.
void Place(CGraphicControl& control, OwnerWindow& owner, QRect box) {
    control.SetOwner(&owner);
    control.SetX(box.x());
    control.SetY(box.y());
    control.SetWidth(box.width());
    control.SetHeight(box.height());
}

} // namespace

// Builds each control, attaches it to a new child widget of the owner, then shows the window once
// and grabs it. The controls are locals declared after the owner, so they are destroyed before the
// window deletes the widgets they skin.
TEST(GraphicPicture, OneControlOfEachKindOverTheOwnersBackground) {
    OwnerWindow owner(640, 400);
    Pictures pictures;

    CGraphicTextControl title;
    Place(title, owner, {20, 10, 300, 30});
    title.CreateFont("DejaVu Sans", 14, "bold", "", Qt::white);
    title.SetHAlign(1);
    title.SetText("Graphic controls");
    ASSERT_TRUE(title.SubclassWindow(new QLabel(&owner)));

    struct ButtonLook {
        CGraphicButtonControl* button;
        int x;
        const char* text;
        bool enabled;
    };
    // Declared outside the loop because both must live until the window is painted at the end.
    CGraphicButtonControl deal, fold;
    for (const ButtonLook& look :
         {ButtonLook{&deal, 20, "Deal", true}, ButtonLook{&fold, 140, "Fold", false}}) {
        Place(*look.button, owner, {look.x, 50, 100, 30});
        // The true asks for a region from the picture's alpha, which leaves the rounded corners to
        // the owner's background. The face is as large as the box, so loading leaves the box as
        // placed.
        look.button->Load(pictures.Write("face", Face(100, 30, QColor(30, 110, 50))), true);
        look.button->CreateFont("DejaVu Sans", 10, "bold", "", Qt::white);
        look.button->SetText(look.text);
        ASSERT_TRUE(look.button->SubclassWindow(new QPushButton(&owner)));
        look.button->EnableControl(look.enabled);
    }

    CGraphicCheckboxControl check;
    // The box image, loaded first: loading fits the box to the image.
    pictures.Fill(check, 13, 13, Qt::white);
    Place(check, owner, {260, 55, 160, 20});
    pictures.Fill(check.Image(ControlImage::Selected), 7, 7, Qt::black);
    check.CreateFont("DejaVu Sans", 9, "", "", Qt::white);
    check.SetText("Auto post blinds");
    auto* checkItem = new QCheckBox(&owner);
    checkItem->setChecked(true);
    ASSERT_TRUE(check.SubclassWindow(checkItem));

    CGraphicEditControl amount;
    Place(amount, owner, {440, 52, 120, 24});
    amount.Load(pictures.Write("edit", Face(120, 24, QColor(250, 250, 230))), false);
    amount.SetTextColor(Qt::black);
    auto* edit = new QLineEdit(&owner);
    ASSERT_TRUE(amount.SubclassWindow(edit));
    edit->setText("12.50");

    CGraphicSliderControl bet;
    // The size can stay zero: without a background image the slider works out its own box around
    // the channel at this place.
    Place(bet, owner, {20, 100, 0, 0});
    pictures.Fill(bet.Image(ControlImage::Selected), 300, 6, QColor(20, 20, 90));
    bet.Image(ControlImage::Focused)
        .Load(pictures.Write("thumb", Face(12, 20, QColor(230, 230, 230))), false);
    auto* slider = new QSlider(&owner);
    // As long as the 300 pixel channel image.
    slider->setGeometry(0, 0, 300, 30);
    slider->setValue(40);
    ASSERT_TRUE(bet.SubclassWindow(slider));

    CGraphicScrollBarControl scroll;
    Place(scroll, owner, {600, 140, 16, 200});
    ASSERT_TRUE(scroll.SubclassWindow(new QScrollBar(Qt::Vertical, &owner)));

    CGraphicListViewControl tables;
    Place(tables, owner, {20, 140, 570, 200});
    auto* listItem = new Platform::CListView(&owner);
    // Cells are worked out when asked for, so the ten thousand rows need no stored text. Row 7
    // reads "Table 8", "3/6" and "7/10".
    listItem->Model().SetCellText([](int row, int column) {
        switch (column) {
        case 0:
            return "Table " + std::to_string(row + 1);
        case 1:
            return std::to_string(row % 5 + 1) + "/" + std::to_string(2 * (row % 5 + 1));
        default:
            return std::to_string(row % 10) + "/10";
        }
    });
    listItem->SetItemCount(10000);
    // Both icons come before SetSortable, since a list lacking one of them can't sort.
    tables.SetSortIcons(Dot(Qt::darkGreen), Dot(Qt::darkRed));
    tables.SetSortable(true);
    ASSERT_TRUE(tables.SubclassWindow(listItem));
    // Column weights share the width the skin gave.
    Platform::SetListViewColumns(*listItem, {{3, "Table", 0}, {2, "Stakes", 0}, {1, "Players", 0}});
    // Puts a sort arrow on the second column. The rows stay in place, because this owner only
    // records the sort.
    tables.OnColumnClick(1);

    CGraphicStatusBarControl status;
    // 376 plus the bar's height of 24 reaches the window's lower edge at 400.
    Place(status, owner, {0, 376, 640, CGraphicStatusBarControl::Height});
    status.SetIcons(Dot(Qt::green), Dot(Qt::red), Dot(Qt::gray));
    status.SetCaptions("Lobby:", "Game:");
    ASSERT_TRUE(status.SubclassWindow(new QStatusBar(&owner)));
    // States and texts must follow SubclassWindow, as calls made before it have no effect. The
    // second state is left unset, so its part shows the grey icon.
    status.SetState1(1);
    status.SetText1("Connected");
    status.SetText2("Not connected");

    owner.ShowExposed();
    const QImage picture = owner.Picture();
    ASSERT_TRUE(picture.save(TEST_OUTPUT_DIR "/graphic-controls.png"));
    // The clear corners of a shaped button show the owner's picture.
    EXPECT_TRUE(SameColor(picture.pixelColor(20, 50), Pattern(20, 50)));
}

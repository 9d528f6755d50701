/*
 * Tests the chat and description panes on a window that plays the table's part: it paints a
 * picture for its children and hands scroll messages to the chat. The fixture places the pane and
 * the bar but leaves Create to the tests, so that text, font or text engine can be changed first.
 * The tests then compare pixels, text and scroll positions, and the last one also saves a picture.
 */
#include "skin/richedit/GraphicRichEdit.h"

#include "PaneFixture.h"
#include "platform/core/WindowMessaging.h"
#include "platform/ui/Screenshot.h"
#include "skin/PainterContext.h"
#include "skin/graphic/GraphicControlOwner.h"
#include "skin/graphic/GraphicScrollBarControl.h"
#include "skin/graphic/ScrollNotification.h"
#include "skin/richedit/TextEngineFactory.h"

#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

using namespace RichEditTest;

namespace {

constexpr int ChatId = 1210;

// A table window: a felt-green picture under its controls, and the chat's
// scroll bar moves sent on to the chat, as the table window does.
class CTableLikeWindow : public Platform::CWindow, public CGraphicControlOwner {
public:
    CTableLikeWindow() : m_picture(420, 300, QImage::Format_ARGB32_Premultiplied) {
        // The colour changes with the position, so a background fetched from the wrong offset
        // shows up. The point (262, 250) gives 20 + 32, 90 + 41, 40, while the corner gives 20,
        // 90, 40.
        for (int y = 0; y < m_picture.height(); ++y)
            for (int x = 0; x < m_picture.width(); ++x)
                m_picture.setPixelColor(x, y, Felt(x, y));
        resize(m_picture.size());
    }
    static QColor Felt(int x, int y) { return QColor(20 + x / 8, 90 + y / 6, 40); }

    void PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                         Controls::CPainterContext& dc) override {
        dc.Painter().drawImage(dst, m_picture, QRect(src, QSize(cx, cy)));
    }

    CGraphicRichEdit* chat = nullptr;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_picture); }
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override {
        // The bar is a child of this window, so its moves arrive here, and without the forwarding
        // the chat would not follow them. False leaves other messages unhandled.
        if (message != WM_VSCROLL || !chat)
            return false;
        result = Platform::SendMessage(chat->Handle(), message, wParam, lParam);
        return true;
    }

private:
    QImage m_picture;
};

class GraphicRichEditTest : public CPaneFixture {
protected:
    GraphicRichEditTest() {
        table.Create();
        // The table is the item's Qt parent and deletes it; the bar control attaches to it by
        // SubclassWindow.
        auto* item = new QScrollBar(Qt::Vertical, &table);
        item->setObjectName("chatScroll");
        bar.SetX(312);
        bar.SetY(150);
        bar.SetWidth(16);
        bar.SetHeight(120);
        EXPECT_TRUE(bar.SubclassWindow(item));
        chat.SetX(12);
        chat.SetY(150);
        chat.SetWidth(300);
        chat.SetHeight(120);
        chat.SetOwner(&table);
        chat.CreateFont("DejaVu Sans", 9, "normal", "normal", Qt::black);
        table.chat = &chat;
        table.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&table));
    }
    // This body runs before the members are destroyed, so the chat and the bar still exist while
    // the window goes down.
    ~GraphicRichEditTest() override { table.DestroyWindow(); }

    void MakeChat() {
        ASSERT_TRUE(chat.Create(table, ChatStyle, &bar, ChatId));
        chat.SetFocusable(false);
        chat.EnableAutoUrlDetect(true);
    }
    void Line(QColor nameColor, const std::string& who, QColor textColor, const std::string& text) {
        chat.SetInsertionFormat(nameColor, true);
        chat.AppendText(who + ": ");
        chat.SetInsertionFormat(textColor, false);
        chat.AppendText(text + "\n");
    }
    QScrollBar& Bar() { return *bar.Window(); }

    CTableLikeWindow table;
    CGraphicScrollBarControl bar;
    CGraphicRichEdit chat;
};

} // namespace

TEST_F(GraphicRichEditTest, TheChatDrawsOverTheOwnersBackgroundOrOpaque) {
    MakeChat();
    EXPECT_EQ(chat.geometry(), QRect(12, 150, 300, 120));
    EXPECT_EQ(Platform::ControlId(chat), ChatId);
    const QImage transparent = Platform::CaptureWindow(table);
    // The pane starts at (12, 150), so its inner point (250, 100) is (262, 250) in the window. The
    // chat is still empty, and the table's picture must show through there.
    EXPECT_EQ(transparent.pixelColor(12 + 250, 150 + 100), CTableLikeWindow::Felt(262, 250));

    CGraphicRichEdit opaque;
    opaque.SetTransparent(false);
    opaque.SetX(20);
    opaque.SetY(20);
    opaque.SetWidth(100);
    opaque.SetHeight(40);
    ASSERT_TRUE(opaque.Create(table, AboutStyle, nullptr, 1));
    // The pane covers x from 20 to 119 and y from 20 to 59, so (60, 50) lies inside it, where its
    // own base colour must hide the felt.
    EXPECT_EQ(Platform::CaptureWindow(table).pixelColor(60, 50), opaque.palette().base().color());
}

// The skin reader fills a description through its virtual text setter,
// before the window makes the pane.
TEST_F(GraphicRichEditTest, TheSkinReadersTextBeforeCreateIsTheRtfShown) {
    // The call goes through a reference to the base class, as a reader that knows just the base
    // would make it; the override then decides what happens to the text.
    CGraphicControl& description = chat;
    description.SetText(R"({\rtf1{\b Orbelle}\par about})");
    EXPECT_EQ(chat.GetText(), R"({\rtf1{\b Orbelle}\par about})");
    ASSERT_TRUE(chat.Create(table, AboutStyle, nullptr, 2));
    EXPECT_EQ(chat.GetPlainText(), "Orbelle\nabout");
}

TEST_F(GraphicRichEditTest, TheSkinsTextIsRtfAndSetTextIsPlain) {
    // The qualified name bypasses virtual dispatch and runs the base class's setter itself. Create
    // must pick up the text stored that way as RTF.
    chat.CGraphicControl::SetText(R"({\rtf1\qc{\b Orbelle}\par about})");
    ASSERT_TRUE(chat.Create(table, AboutStyle, nullptr, 2));
    EXPECT_EQ(chat.GetPlainText(), "Orbelle\nabout");
    // The braces and the backslash must come back unchanged: this call takes its text literally,
    // while the RTF given before stays what GetText returns.
    chat.SetText("{\\b plain}");
    EXPECT_EQ(chat.GetPlainText(), "{\\b plain}");
    EXPECT_EQ(chat.GetText(), R"({\rtf1\qc{\b Orbelle}\par about})") << "the skin's text stays";
    chat.SetInsertionFormat(QColor(1, 2, 3), true);
    EXPECT_EQ(chat.GetTextColor(), QColor(1, 2, 3));
}

TEST_F(GraphicRichEditTest, TheScrollBarIsDisabledWhileAllFitsAndFollowsTheText) {
    MakeChat();
    Line(Qt::darkBlue, "ann", Qt::black, "hello");
    // One line fits into the pane's 120 pixels, so there is nothing to scroll yet.
    EXPECT_FALSE(Bar().isEnabled());
    EXPECT_TRUE(Bar().isVisible()) << "a disabled bar stays";
    for (int i = 0; i < 20; ++i)
        Line(Qt::darkBlue, "ann", Qt::black, "line " + std::to_string(i));
    EXPECT_TRUE(Bar().isEnabled());
    // The maximum is the text's height less one page, so at the maximum the last page is in view.
    // The page step is the pane's height, 120.
    EXPECT_EQ(Bar().maximum(), chat.ScrollMax() - chat.ScrollPage());
    EXPECT_EQ(Bar().pageStep(), 120);
    EXPECT_EQ(Bar().value(), Bar().maximum()) << "the chat shows its newest line";

    // Unlike setValue, triggerAction also emits actionTriggered, as a user's own move of the bar
    // does.
    Bar().triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(chat.ScrollPos(), 0) << "the bar's move reaches the chat through its window";
    EXPECT_EQ(Bar().value(), 0);
    chat.SetText("");
    EXPECT_FALSE(Bar().isEnabled());
}

TEST_F(GraphicRichEditTest, DraggingTheThumbOfAVeryLongChatReachesEveryLine) {
    // The font is set before Create, and its size makes the text tall: 1000 lines must average a
    // little over 70 pixels for the range to pass 70000.
    chat.CreateFont("DejaVu Sans", 60, "normal", "normal", Qt::black);
    MakeChat();
    std::string lines;
    for (int i = 0; i < 1000; ++i)
        lines += "line " + std::to_string(i) + "\n";
    chat.AppendText(lines);
    // A 16-bit position ends at 65535, and 70000 cut to 16 bits would be 4464. The drag below
    // therefore fails if the position is taken from the message alone.
    ASSERT_GT(Bar().maximum(), 70000) << "more than WM_VSCROLL's 16 bits";
    // While the slider is down, setSliderPosition emits sliderMoved, so this counts as a drag of
    // the thumb.
    Bar().setSliderDown(true);
    Bar().setSliderPosition(70000);
    EXPECT_EQ(chat.ScrollPos(), 70000);
    Bar().setSliderDown(false);
}

TEST_F(GraphicRichEditTest, WithoutATextEngineCreateFailsAndNothingHappens) {
    // The factory is global; the base fixture's destructor puts the default back for the next
    // test.
    SetTextEngineFactory([] { return std::unique_ptr<QTextDocument>(); });
    EXPECT_FALSE(chat.Create(table, ChatStyle, &bar, ChatId));
    // The calls from here on run on a pane whose Create failed. They must neither crash nor store
    // text, and those that return something report zero, empty or false.
    chat.SetText("x");
    chat.SetInsertionFormat(Qt::red, true);
    EXPECT_EQ(chat.AppendText("x"), 0);
    EXPECT_EQ(chat.GetTextLength(), 0);
    EXPECT_EQ(chat.GetPlainText(), "");
    EXPECT_FALSE(chat.EnableAutoUrlDetect(true));
    chat.SyncScrollBar();
}

TEST_F(GraphicRichEditTest, WritesTheChatAsAPersonSeesIt) {
    MakeChat();
    const QColor name(255, 230, 120);
    const QColor dealer(150, 230, 255);
    Line(dealer, "Dealer", Qt::white, "Hand #20417 starts. Blinds 1/2.");
    Line(name, "ann", Qt::white, "good luck all");
    Line(name, "bob", QColor(255, 160, 160), "see https://orbelle.example/rules for the rules");
    Line(dealer, "Dealer", Qt::white, "bob raises to 6");
    Line(name, "ann", Qt::white, "nice hand, that river card was a real surprise to everyone");
    // These two lines help the text outgrow the pane, which the checks on the bar below rely on.
    for (int i = 0; i < 2; ++i)
        Line(dealer, "Dealer", Qt::white, "cat folds " + std::to_string(i));
    // Counted back from the end of "cat folds 1" and its line end, 8 to 3 characters covers
    // "folds", so the picture also shows a selection.
    chat.SetSel(chat.GetTextLength() - 8, chat.GetTextLength() - 3);
    EXPECT_EQ(Bar().value(), Bar().maximum());
    EXPECT_TRUE(Bar().isEnabled());
    // The two literals are joined by the compiler, so TEST_OUTPUT_DIR must expand to a string
    // literal.
    const std::string path = TEST_OUTPUT_DIR "/chat-pane.png";
    EXPECT_TRUE(Platform::SaveWindowPng(table, path));
}

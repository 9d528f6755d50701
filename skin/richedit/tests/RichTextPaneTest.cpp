/*
 * Drives a rich text pane the way its users do: text goes in as RTF, plain or appended text, and
 * input comes as mouse and key events, menu choices and window messages. The tests then read the
 * result back from the pane's document, plain text, selection, cursor, scroll numbers or a picture
 * of the window. Most tests get a pane with a known font and colour from MakePane, and Runs
 * flattens a document into fragments so that formats can be compared one by one. The fixture
 * supplies the shared window, a second field that can hold the focus, a clock moved by hand, and
 * records of opened links and shown menus.
 */
#include "skin/richedit/RichTextPane.h"

#include "PaneFixture.h"
#include "platform/core/WindowMessaging.h"
#include "platform/ui/Screenshot.h"
#include "skin/graphic/ScrollNotification.h"
#include "skin/richedit/EditMenu.h"
#include "skin/richedit/TextEngineFactory.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <memory>

using namespace RichEditTest;

namespace {

// The values are copied out of the fragment, so a list of runs stays valid when the document
// changes later.
struct CRunSeen {
    std::string text;
    QColor color;
    bool bold;
    bool anchor;
};

// Every fragment of the document with the format parts the panes set.
std::vector<CRunSeen> Runs(const QTextDocument& document) {
    std::vector<CRunSeen> runs;
    // An empty block has no fragments and so adds no run. The empty paragraph after a chat line's
    // last newline therefore doesn't count in the tests' run numbers.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // A format without a foreground of its own also reads as black here, because a default
            // QBrush is black.
            runs.push_back({it.fragment().text().toStdString(), format.foreground().color(),
                            format.fontWeight() >= QFont::Bold, format.isAnchor()});
        }
    return runs;
}

class RichTextPaneTest : public CPaneFixture {
protected:
    // Checks creation with EXPECT_TRUE because gtest's ASSERT macros return void and can't be used
    // in a function that returns a value. A failed creation is thus reported, and the test goes on
    // with the pane.
    std::unique_ptr<CRichTextPane> MakePane(std::uint32_t style, QRect rect = {10, 10, 300, 120}) {
        auto pane = std::make_unique<CRichTextPane>();
        EXPECT_TRUE(pane->CreatePane(window, rect, 1200, style));
        QFont font("DejaVu Sans");
        // A size in pixels keeps line heights independent of the screen's DPI; the scroll test
        // needs thirty lines to overflow a pane 60 pixels high.
        font.setPixelSize(12);
        pane->SetDefaultFormat(font, Qt::black);
        return pane;
    }
    // Builds a line from two appends, since an insertion format applies to the text appended after
    // it. The name is bold blue, the rest plain black, and black stays in force for whatever the
    // caller appends next.
    void AppendChatLine(CRichTextPane& pane, const std::string& name, const std::string& text) {
        pane.SetInsertionFormat(QColor(0, 0, 160), true);
        pane.AppendText(name + ": ");
        pane.SetInsertionFormat(Qt::black, false);
        pane.AppendText(text + "\n");
    }
};

} // namespace

TEST_F(RichTextPaneTest, AnAboutTextShowsItsBoldColouredAndCentredRuns) {
    auto pane = MakePane(AboutStyle);
    // The colour table starts with an empty entry, so \cf1 means the red of 200. \pard ends the
    // centring that \qc began, which is why the second paragraph is expected on the left.
    pane->SetRtfText(R"({\rtf1{\colortbl;\red200\green0\blue0;})"
                     R"(\qc\b Orbelle Poker\b0\par\pard Version \cf1 1.4\cf0\par})");
    const QTextDocument& document = *pane->Document();
    EXPECT_EQ(document.toPlainText().toStdString(), "Orbelle Poker\nVersion 1.4");
    EXPECT_EQ(document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(document.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
    const auto runs = Runs(document);
    // The three runs are the bold title, "Version " and the coloured "1.4".
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "Version ");
    EXPECT_EQ(runs[1].color, QColor(Qt::black)); // the pane's colour
    EXPECT_EQ(runs[2].color, QColor(200, 0, 0));
    // 13 characters of title, 1 for the paragraph break and 11 for "Version 1.4" make 25; the
    // closing \par adds no further paragraph.
    EXPECT_EQ(pane->GetTextLength(), 25);
}

TEST_F(RichTextPaneTest, ChatLinesKeepTheirPartsFormatsAndAreNeverMarkup) {
    auto pane = MakePane(ChatStyle);
    AppendChatLine(*pane, "ann", "<b>hi</b> {\\rtf1 x}");
    // The first line has 25 characters with its newline, so the next append must report 25:
    // AppendText returns the position where its text starts.
    const int second = pane->GetTextLength();
    pane->SetInsertionFormat(QColor(0, 128, 0), false);
    EXPECT_EQ(pane->AppendText("Dealer: ann wins\n"), second);
    EXPECT_EQ(pane->GetPlainText(), "ann: <b>hi</b> {\\rtf1 x}\nDealer: ann wins\n");
    const auto runs = Runs(*pane->Document());
    // Name, message and dealer line give one run each. Newlines become block ends and belong to no
    // fragment, and the tags stay inside the message run as ordinary characters.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "ann: ");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].color, QColor(0, 0, 160));
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[2].color, QColor(0, 128, 0));
}

TEST_F(RichTextPaneTest, ALinkOpensOnReleaseOnlyForWebAddresses) {
    auto pane = MakePane(ChatStyle);
    EXPECT_TRUE(pane->EnableAutoUrlDetect(true));
    // The full stop after the address is punctuation and must not be part of the link that opens.
    pane->AppendText("see https://example.com/t?id=7&x=1. now\n");
    const int fileLink = pane->GetTextLength();
    pane->AppendText("file:///etc/passwd\n");
    // Character 6 lies inside the address, which starts at character 4. The point is taken after
    // both lines are in, so it can be used again at the end of the test.
    const QPoint web = PointOf(*pane, 6);

    QTest::mousePress(pane.get(), Qt::LeftButton, Qt::NoModifier, web);
    // A move of one pixel between press and release must still count as a click on the link.
    QTest::mouseMove(pane.get(), web + QPoint(1, 0));
    EXPECT_TRUE(opened.empty()) << "press and move open nothing";
    QTest::mouseRelease(pane.get(), Qt::LeftButton, Qt::NoModifier, web + QPoint(1, 0));
    ASSERT_EQ(opened, std::vector<std::string>{"https://example.com/t?id=7&x=1"});
    EXPECT_EQ(pane->cursor().shape(), Qt::WaitCursor);
    // The wait cursor is tied to the pane's timer 1. Once the clock has advanced by the full
    // interval, both the cursor and the timer must be gone.
    EXPECT_EQ(clock.IntervalOf({pane->Handle(), 1}), CRichTextPane::LinkWaitMilliseconds);
    clock.Advance(CRichTextPane::LinkWaitMilliseconds);
    EXPECT_NE(pane->cursor().shape(), Qt::WaitCursor);
    EXPECT_FALSE(clock.IntervalOf({pane->Handle(), 1}));

    Click(*pane, PointOf(*pane, fileLink + 3));
    EXPECT_EQ(opened.size(), 1u) << "a file: link opens nothing";
    EXPECT_NE(pane->cursor().shape(), Qt::WaitCursor);

    // Switching detection off must also disable addresses that are already in the text.
    pane->EnableAutoUrlDetect(false);
    Click(*pane, web);
    EXPECT_EQ(opened.size(), 1u) << "links are off";
}

// Compares the complete map of labels and enabled states, so an item too many fails as well as a
// wrong state. A read-only pane offers just Copy and Select All.
TEST_F(RichTextPaneTest, MenuItemsFollowSelectionTextHistoryAndClipboard) {
    struct Case {
        std::uint32_t style;
        const char* text;
        bool select;
        const char* clipboard;
        std::map<std::string, bool> expected;
    };
    const auto readOnly = ChatStyle;
    const auto editable = ES_MULTILINE | ES_AUTOVSCROLL;
    const Case cases[] = {
        {readOnly, "", false, "", {{"&Copy", false}, {"Select &All", false}}},
        {readOnly, "line", false, "", {{"&Copy", false}, {"Select &All", true}}},
        {readOnly, "line", true, "", {{"&Copy", true}, {"Select &All", true}}},
        {editable,
         "",
         false,
         "clip",
         {{"&Undo", false},
          {"&Redo", false},
          {"Cu&t", false},
          {"&Copy", false},
          {"&Paste", true},
          {"&Delete", false},
          {"Select &All", false}}},
        {editable,
         "text",
         false,
         "",
         {{"&Undo", false},
          {"&Redo", false},
          {"Cu&t", false},
          {"&Copy", false},
          {"&Paste", false},
          {"&Delete", false},
          {"Select &All", true}}},
        {editable,
         "text",
         true,
         "",
         {{"&Undo", false},
          {"&Redo", false},
          {"Cu&t", true},
          {"&Copy", true},
          {"&Paste", false},
          {"&Delete", true},
          {"Select &All", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.select ? " selected" : "") + " style " +
                     std::to_string(c.style));
        auto pane = MakePane(c.style);
        // SetText must leave no undo step behind: the editable rows with text still expect Undo to
        // be disabled.
        pane->SetText(c.text);
        if (c.select)
            pane->SetSel(0, -1);
        // The clipboard outlives each pane, so every row sets it, even to empty. Otherwise "clip"
        // from the first editable row would keep Paste enabled in the rows after it.
        QApplication::clipboard()->setText(c.clipboard);
        EXPECT_EQ(AnswerMenu(*pane, {20, 20}), c.expected);
    }
}

TEST_F(RichTextPaneTest, MenuCommandsSelectAndCopyAndTheMenuCanBeOff) {
    auto pane = MakePane(ChatStyle);
    pane->AppendText("first line\nsecond");
    AnswerMenu(*pane, {20, 20}, ID_EDIT_SELECT_ALL);
    EXPECT_TRUE(pane->HasSelection());
    // Copies the selection that the Select All command above has left in place.
    AnswerMenu(*pane, {20, 20}, ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "first line\nsecond");
    // The whole text is still selected here, so a Cut or Clear that ignored the read-only style
    // would empty the pane.
    pane->Cut(); // read-only: nothing goes
    pane->Clear();
    EXPECT_EQ(pane->GetPlainText(), "first line\nsecond");

    // Drops the selection first, so that the text selected afterwards can come only from the
    // WM_COMMAND message.
    pane->SetSel(-1, -1);
    Platform::SendMessage(pane->Handle(), Platform::WM_COMMAND,
                          Platform::MakeWParam(ID_EDIT_SELECT_ALL, 0));
    EXPECT_EQ(pane->GetSelectedText(), "first line\nsecond") << "commands come as WM_COMMAND too";

    pane->EnableContextMenu(false);
    const int before = menusShown;
    AnswerMenu(*pane, {20, 20});
    EXPECT_EQ(menusShown, before);
}

TEST_F(RichTextPaneTest, MouseSelectsAndEditablePanesUndo) {
    auto pane = MakePane(ES_MULTILINE);
    pane->SetText("alpha beta");
    // Both ends are moved two pixels left so that they fall on the boundaries before characters 0
    // and 5, which selects "alpha" without the blank.
    QTest::mousePress(pane.get(), Qt::LeftButton, Qt::NoModifier, PointOf(*pane, 0) - QPoint(2, 0));
    QTest::mouseMove(pane.get(), PointOf(*pane, 5) - QPoint(2, 0));
    QTest::mouseRelease(pane.get(), Qt::LeftButton, Qt::NoModifier,
                        PointOf(*pane, 5) - QPoint(2, 0));
    EXPECT_EQ(pane->GetSelectedText(), "alpha");
    pane->setFocus();
    // Typing replaces the selected word. The single Undo below must bring "alpha" back, so the
    // replacement and all five keys form one undo step.
    QTest::keyClicks(pane.get(), "omega");
    EXPECT_EQ(pane->GetPlainText(), "omega beta");
    pane->Undo();
    EXPECT_EQ(pane->GetPlainText(), "alpha beta");
    pane->Redo();
    EXPECT_EQ(pane->GetPlainText(), "omega beta");
}

TEST_F(RichTextPaneTest, ANotFocusablePaneGivesTheFocusBack) {
    auto pane = MakePane(ChatStyle);
    pane->SetFocusable(false);
    // The test means something only if the other field has the focus at the start; then both
    // setFocus and a click are tried against it.
    ASSERT_TRUE(other->hasFocus());
    pane->setFocus();
    Click(*pane, {20, 20});
    EXPECT_TRUE(other->hasFocus());
    pane->SetFocusable(true);
    pane->setFocus();
    EXPECT_TRUE(pane->hasFocus());
}

TEST_F(RichTextPaneTest, AppendingWhileAnotherFieldHasTheFocusScrollsToTheEnd) {
    auto pane = MakePane(ChatStyle, {10, 10, 300, 60});
    other->setFocus();
    for (int i = 0; i < 30; ++i)
        AppendChatLine(*pane, "bob", "line " + std::to_string(i));
    EXPECT_TRUE(other->hasFocus());
    EXPECT_GT(pane->ScrollMax(), pane->ScrollPage());
    // ScrollMax is the full extent and ScrollPage the visible part, so the last reachable position
    // is their difference.
    EXPECT_EQ(pane->ScrollPos(), pane->ScrollMax() - pane->ScrollPage());

    // WM_VSCROLL carries the scroll code in the low word and the thumb position in the high word,
    // which limits a position to 16 bits.
    const auto send = [&](std::uint16_t code, std::uint16_t position = 0) {
        Platform::SendMessage(pane->Handle(), WM_VSCROLL, Platform::MakeWParam(code, position));
    };
    send(SB_TOP);
    EXPECT_EQ(pane->ScrollPos(), 0);
    send(SB_LINEDOWN);
    EXPECT_EQ(pane->ScrollPos(), QFontMetrics(pane->Document()->defaultFont()).lineSpacing());
    send(SB_THUMBTRACK, 40);
    EXPECT_EQ(pane->ScrollPos(), 40);
    send(SB_BOTTOM);
    EXPECT_EQ(pane->ScrollPos(), pane->ScrollMax() - pane->ScrollPage());
}

TEST_F(RichTextPaneTest, WithoutATextEngineNothingIsMadeAndEveryOperationIsEmpty) {
    // A factory that returns null leaves the pane without a document. Calls with a result must
    // then give zero, false or empty text, and the others must simply return.
    SetTextEngineFactory([] { return std::unique_ptr<QTextDocument>(); });
    CRichTextPane pane;
    EXPECT_FALSE(pane.CreatePane(window, {0, 0, 100, 50}, 1, ChatStyle));
    pane.SetText("x");
    EXPECT_EQ(pane.SetRtfText("{\\rtf1 x}"), 0);
    EXPECT_EQ(pane.AppendText("x"), 0);
    pane.SetInsertionFormat(Qt::red, true);
    EXPECT_EQ(pane.GetTextLength(), 0);
    EXPECT_EQ(pane.GetPlainText(), "");
    EXPECT_FALSE(pane.EnableAutoUrlDetect(true));
    pane.SetSel(0, -1);
    EXPECT_FALSE(pane.HasSelection());
    pane.Copy();
    pane.Undo();
    pane.ShowContextMenu({0, 0});
    EXPECT_EQ(pane.ScrollMax(), 0);
}

TEST_F(RichTextPaneTest, TheSelectionHidesWithTheFocusUnlessTheStyleKeepsIt) {
    // Looks for one pixel of exactly the highlight colour, so the blended edges of letters neither
    // help nor hurt.
    const auto showsSelection = [&](CRichTextPane& pane) {
        const QImage picture = Platform::CaptureWindow(pane);
        const QColor highlight = pane.palette().highlight().color();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y).rgb() == highlight.rgb())
                    return true;
        return false;
    };
    // Without focus the selection shows only if the style keeps it; with focus it shows in both
    // rounds.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "ES_NOHIDESEL" : "hiding");
        auto pane = MakePane(ChatStyle | (keep ? ES_NOHIDESEL : 0));
        pane->SetText("selected words");
        pane->SetSel(0, 8);
        other->setFocus();
        EXPECT_EQ(showsSelection(*pane), keep);
        pane->setFocus();
        EXPECT_TRUE(showsSelection(*pane));
        pane->SetFocusable(false);
        other->setFocus();
        EXPECT_TRUE(showsSelection(*pane)) << "a pane without focus of its own shows it";
    }
}

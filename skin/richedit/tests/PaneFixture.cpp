/*
 * Puts a manual clock, a recording link opener and a shown, active window in place before a pane
 * test, and takes them down after it. The clock, the opener, the modal hook and the engine factory
 * are global, so the destructor resets them for the next test. The helpers answer a context menu
 * and turn text positions into points to click.
 */
#include "PaneFixture.h"

#include "platform/ui/Menu.h"
#include "platform/ui/SystemClock.h"
#include "skin/richedit/RichTextPane.h"
#include "skin/richedit/TextEngineFactory.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace RichEditTest {

CPaneFixture::CPaneFixture() {
    Platform::SetClock(&clock);
    CRichTextPane::SetUrlOpener([this](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    window.resize(420, 300);
    window.Create();
    other = new QLineEdit(&window);
    other->setGeometry(10, 260, 200, 24);
    window.show();
    window.activateWindow();
    // Keyboard focus needs an active window, so the wait comes before setFocus.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QApplication::clipboard()->clear();
}

CPaneFixture::~CPaneFixture() {
    Platform::CWindowCore::SetModalHook({});
    // The opener captures this fixture and must not outlive it.
    CRichTextPane::SetUrlOpener({});
    SetTextEngineFactory({});
    window.DestroyWindow();
    Platform::SetClock(nullptr);
}

std::map<std::string, bool> CPaneFixture::AnswerMenu(QWidget& target, QPoint at, int choose) {
    std::map<std::string, bool> items;
    // The hook runs inside sendEvent below and refers to locals of this call, so it is removed
    // before returning.
    Platform::CWindowCore::SetModalHook([&](const Platform::CModalView& view) {
        if (!view.menu)
            return;
        ++menusShown;
        for (const QAction* action : static_cast<QMenu*>(view.widget)->actions())
            if (!action->isSeparator())
                items[action->text().toStdString()] = action->isEnabled();
        // An id that cannot be chosen closes the menu as 0 does, so the menu does not stay open.
        if (choose == 0 || !Platform::ChooseMenuItem(view.widget, choose))
            view.widget->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target.mapToGlobal(at));
    QApplication::sendEvent(&target, &event);
    Platform::CWindowCore::SetModalHook({});
    return items;
}

QPoint CPaneFixture::PointOf(const CRichTextPane& pane, int position) {
    const QTextDocument& document = *pane.Document();
    const QTextBlock block = document.findBlock(position);
    // Layout positions count from the block's start, and the block must already be laid out for
    // its line to be found.
    const int inBlock = position - block.position();
    const QTextLine line = block.layout()->lineForTextPosition(inBlock);
    const QRectF box = document.documentLayout()->blockBoundingRect(block);
    const double x = line.cursorToX(inBlock) + 2;
    // Takes the middle of the line in document coordinates, then subtracts the scrolling: top 40,
    // line at 16, height 16 and scroll 30 give 34.
    const double y = box.top() + line.y() + line.height() / 2 - pane.ScrollPos();
    return QPoint(static_cast<int>(x), static_cast<int>(y));
}

void CPaneFixture::Click(QWidget& widget, QPoint point) {
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, point);
}

} // namespace RichEditTest

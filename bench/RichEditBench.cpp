// What the table chat costs: 1,000 chat lines (a bold coloured name, the
// separator, the text in its colour; a link in every tenth) appended to a
// chat pane that holds 1,000 lines, with link detection and the scroll bar
// following, beside the same text put into a bare QTextDocument through one
// cursor. The target is under 100 ms for the 1,000 lines.
#include "platform/ui/Fonts.h"
#include "platform/ui/Window.h"
#include "skin/graphic/GraphicScrollBarControl.h"
#include "skin/richedit/EditStyles.h"
#include "skin/richedit/GraphicRichEdit.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr int Lines = 1000;
constexpr std::uint32_t ChatStyle =
    ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | ES_DISABLENOSCROLL | ES_SAVESEL;

struct CChatLine {
    std::string name;
    std::string text;
};

CChatLine LineOf(int i) {
    std::string text = "raises to " + std::to_string(i % 97) + " and says good luck everyone";
    if (i % 10 == 0)
        text += " https://orbelle.example/hand/" + std::to_string(i);
    return {"player" + std::to_string(i % 9), text + "\n"};
}

const QColor NameColor(255, 230, 120);
const QColor TextColor(Qt::white);

class CChatWindow {
public:
    CChatWindow() {
        host.resize(420, 300);
        host.Create();
        // The host is its Qt parent and deletes it.
        auto* item = new QScrollBar(Qt::Vertical, &host);
        bar.SetX(312);
        bar.SetWidth(16);
        bar.SetHeight(120);
        bar.SubclassWindow(item);
        chat.SetWidth(300);
        chat.SetHeight(120);
        chat.Create(host, ChatStyle, &bar, 1);
        chat.EnableAutoUrlDetect(true);
    }
    // Runs before the members are destroyed, so the window is taken down while the bar and the
    // chat still exist.
    ~CChatWindow() { host.DestroyWindow(); }

    void Append(int from, int count) {
        for (int i = from; i < from + count; ++i) {
            const CChatLine line = LineOf(i);
            chat.SetInsertionFormat(NameColor, true);
            chat.AppendText(line.name);
            chat.SetInsertionFormat(NameColor, false);
            chat.AppendText(": ");
            chat.SetInsertionFormat(TextColor, false);
            chat.AppendText(line.text);
        }
    }

    Platform::CWindow host;
    CGraphicScrollBarControl bar;
    CGraphicRichEdit chat;
};

// The cursor ends up behind the inserted text, so a second call with the same cursor carries on
// where the first stopped.
void AppendBare(QTextCursor& cursor, int from, int count) {
    QTextCharFormat name;
    name.setForeground(NameColor);
    name.setFontWeight(QFont::Bold);
    QTextCharFormat separator;
    separator.setForeground(NameColor);
    QTextCharFormat text;
    text.setForeground(TextColor);
    for (int i = from; i < from + count; ++i) {
        const CChatLine line = LineOf(i);
        cursor.insertText(QString::fromStdString(line.name), name);
        cursor.insertText(": ", separator);
        cursor.insertText(QString::fromStdString(line.text), text);
    }
}

void BM_ChatPaneAppend(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<CChatWindow>();
        window->Append(0, Lines);
        state.ResumeTiming();
        window->Append(Lines, Lines);
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
// Ten iterations append 20,000 lines in all, of which 10,000 are timed.
BENCHMARK(BM_ChatPaneAppend)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_BareDocumentAppend(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<QTextDocument>();
        document->setTextWidth(300);
        QTextCursor cursor(document.get());
        AppendBare(cursor, 0, Lines);
        // Asking for the size forces the first 1,000 lines to be laid out now; otherwise that work
        // would fall into the timed part.
        benchmark::DoNotOptimize(document->size());
        state.ResumeTiming();
        AppendBare(cursor, Lines, Lines);
        // Asked on the clock, so that laying out the new lines is counted.
        benchmark::DoNotOptimize(document->size());
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Lines);
}
BENCHMARK(BM_BareDocumentAppend)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const QString family = Platform::LoadFontFile(BENCH_FONT_FILE);
    // Stops here, because a fallback font would have other glyph widths and wrap the lines
    // differently.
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

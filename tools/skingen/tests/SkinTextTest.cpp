// Every text of the skin fits its box in its font and stands out from the
// pixels it is drawn on by a contrast of at least 4.5 : 1.
#include "tools/skingen/ArtBasics.h"
#include "tools/skingen/ControlPictures.h"
#include "tools/skingen/SceneArt.h"
#include "tools/skingen/ScreenLayout.h"
#include "tools/skingen/TableGeometry.h"
#include "tools/skingen/TableTexts.h"
#include "tools/skingen/WidgetArt.h"

#include <QFontMetrics>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace SkinGen {
namespace {

using Geometry = CTableGeometry;

// Relative luminance of an sRGB colour by the WCAG formula, from 0 for black to 1 for white. Each
// channel is scaled to 0..1, turned from gamma-coded to linear light and then weighted. The three
// weights add up to 1, and green counts most. Alpha plays no part.
double Luminance(QColor colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

// WCAG contrast ratio, from 1 for equal colours to 21 for black against white: (1 + 0.05) / (0 +
// 0.05) = 21. Taking the lighter one on top makes the order of the arguments irrelevant.
double Contrast(QColor a, QColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One text as a window draws it: where, in which font and colour, over
// which picture (in the picture's own coordinates).
struct Drawn {
    // Where the text comes from, such as screen/control; it serves just to name the text in a
    // failure message.
    std::string where;
    std::string text;
    QRect box;
    SkinFont font;
    QColor colour;
    int flags;
    // Called when the contrast is measured, not when the entry is built, so a list of texts can be
    // made without painting these pictures.
    std::function<QImage()> beneath;
    // ExpectContrast subtracts this from the ink's position to reach the picture's pixels. It is
    // (0, 0) where box and picture share coordinates, and the control's top-left corner where the
    // picture is a cut-out made by Over.
    QPoint origin; // the picture's top-left corner in the box's coordinates
};

// The rectangle the text's ink takes, aligned in its box.
QRect InkRect(const Drawn& drawn) {
    // The font metrics align the text in its box by the same flags as the window does. Cutting the
    // result to the box keeps a text that runs over its edge from being compared with pixels
    // outside the box; ExpectFits is what reports such a text.
    const QFontMetrics metrics(drawn.font.Font());
    const QRect ink =
        metrics.boundingRect(drawn.box, drawn.flags, QString::fromStdString(drawn.text));
    return ink.intersected(drawn.box);
}

// Measures the text in a rectangle far larger than a control, so that the box itself can't
// influence the result. The centring flags are removed, while the other flags stay in force.
// Neither the picture nor its origin is read here.
void ExpectFits(const Drawn& drawn) {
    const QFontMetrics metrics(drawn.font.Font());
    const QString text = QString::fromStdString(drawn.text);
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, 10000, 10000), drawn.flags & ~Qt::AlignCenter, text);
    EXPECT_LE(needed.width(), drawn.box.width()) << drawn.where << ": \"" << drawn.text << "\"";
    // The height needed is at least a full line of the font, so a text without tall letters or
    // descenders is held to the same height as others. One pixel of excess is tolerated: a 17
    // pixel line passes in a box 16 high, and an 18 pixel line fails.
    EXPECT_LE(std::max(needed.height(), metrics.height()), drawn.box.height() + 1)
        << drawn.where << ": \"" << drawn.text << "\"";
}

// Takes the lowest contrast over all pixels of the ink's rectangle, not their average, so one
// light spot under a light text is enough to fail. The picture is painted once, before the loops,
// and ink pixels outside it are skipped.
void ExpectContrast(const Drawn& drawn) {
    const QImage picture = drawn.beneath().convertToFormat(QImage::Format_ARGB32);
    const QRect ink = InkRect(drawn).translated(-drawn.origin);
    // Above the highest possible ratio of 21, so the first pixel compared replaces it.
    double worst = 100;
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            if (picture.rect().contains(x, y))
                worst =
                    std::min(worst, Contrast(drawn.colour, QColor::fromRgb(picture.pixel(x, y))));
    EXPECT_GE(worst, 4.5) << drawn.where << ": \"" << drawn.text << "\"";
}

// A cached picture: backgrounds are large and many texts lie on each.
std::function<QImage()> Picture(const std::string& key, std::function<QImage()> paint) {
    // One cache for the whole test program, shared by backgrounds and plates. The key alone
    // decides what comes back: a second painter under a key already used would never run, so keys
    // must differ between pictures. Painting happens at the first call of the returned function,
    // not in Picture itself.
    static std::map<std::string, QImage> cache;
    return [key, paint] {
        auto found = cache.find(key);
        if (found == cache.end())
            found = cache.emplace(key, paint()).first;
        return found->second;
    };
}

// Maps a window's picture folder to the painter of its background and uses the folder as cache
// key. A folder that isn't in the table makes at() throw std::out_of_range, so a new window folder
// needs its entry here.
std::function<QImage()> Background(const std::string& folder) {
    static const std::map<std::string, std::function<QImage()>> painters{
        {"lobby", SceneArt::Lobby},     {"tournlobby", SceneArt::TournamentLobby},
        {"cashier", SceneArt::Cashier}, {"table", SceneArt::Table},
        {"about", SceneArt::About},     {"msgbox", SceneArt::MessageBox},
        {"login", SceneArt::Login}};
    return Picture(folder, painters.at(folder));
}

// A control's picture laid over the background under it.
std::function<QImage()> Over(const std::string& folder, QRect box, std::function<QImage()> frame) {
    // Captures by value, because the function runs long after the caller's loop variables are
    // gone. The copy of the box is a picture of its own whose corner is (0, 0): the cached
    // background stays unpainted, and the text's origin must be the box's top-left corner.
    // Transparent parts of the frame let the background show through.
    return [=] {
        QImage picture = Background(folder)().copy(box);
        QPainter(&picture).drawImage(0, 0, frame());
        return picture;
    };
}

// A control without a fixed text is tested with its sample instead. If both are empty the result
// is empty, and the callers for screens and res.xml windows skip the control.
std::string Shown(const std::string& text, const std::string& sample) {
    return text.empty() ? sample : text;
}

// Turns the skin's align number into Qt flags: 1 is left, 2 is right, and any other value is
// centred. Vertically the text is centred in each case.
int Flags(int resourcesAlign) {
    const int horizontal = resourcesAlign == 1   ? Qt::AlignLeft
                           : resourcesAlign == 2 ? Qt::AlignRight
                                                 : Qt::AlignHCenter;
    return horizontal | Qt::AlignVCenter;
}

// Adds the texts of the screens' controls. Buttons give one entry for each state picture, since
// the same text must read on all of them; other controls give a single entry over the bare
// background.
void AddScreenTexts(std::vector<Drawn>& texts) {
    for (const auto& screen : Screens())
        for (const auto& control : screen.controls) {
            const std::string where = screen.element + "/" + control.name;
            const std::string text = Shown(control.text, control.sample);
            if (text.empty() || control.kind == ControlKind::Rich ||
                control.kind == ControlKind::Slider)
                continue;
            const auto background = Background(screen.folder);
            switch (control.kind) {
            case ControlKind::Button:
            case ControlKind::ActionButton: {
                const auto pictures = PicturesOf(control);
                // Disabled action buttons fade their text on purpose.
                const size_t states = control.kind == ControlKind::ActionButton ? 3 : 4;
                // The text gets three pixels less on either side than the button, so a button 106
                // wide leaves 100 for it. The origin stays the button's own corner, not the
                // narrowed box's, because the picture covers the whole button.
                for (size_t i = 0; i < states; ++i)
                    texts.push_back({where + " " + pictures[i].attribute, text,
                                     control.box.adjusted(3, 0, -3, 0), control.font, control.color,
                                     Qt::AlignCenter,
                                     Over(screen.folder, control.box, pictures[i].paint),
                                     control.box.topLeft()});
                break;
            }
            case ControlKind::Check: {
                // The text starts 14 + 6 = 20 pixels from the control's left edge and ends 2
                // before its right edge: a control at x = 10 and 100 wide has its text from 30
                // over 78 pixels, up to 108.
                const QRect box(control.box.left() + 14 + 6, control.box.top(),
                                control.box.width() - 14 - 8, control.box.height());
                texts.push_back({where,
                                 text,
                                 box,
                                 control.font,
                                 control.color,
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 background,
                                 {}});
                break;
            }
            default:
                texts.push_back({where,
                                 text,
                                 control.box,
                                 control.font,
                                 control.color,
                                 Flags(control.align),
                                 background,
                                 {}});
            }
        }
}

// Does the same for the windows described in res.xml. Here the states of a button or tab are rows
// of one picture, so each row becomes a text of its own.
void AddResTexts(std::vector<Drawn>& texts) {
    for (const auto& window : ResWindows())
        for (const auto& control : window.controls) {
            const std::string where = window.name + "/" + control.path;
            const std::string text = Shown(control.text, control.sample);
            if (text.empty())
                continue;
            const auto pictures = PicturesOf(control);
            const int rows = FrameRows(control.kind);
            switch (control.kind) {
            case ResKind::Button:
            case ResKind::Tab:
                for (int row = 0; row < rows; ++row) {
                    // Cuts one row out of the strip: with 4 rows in a strip 104 high, row 2 starts
                    // at 2 * 104 / 4 = 52 and is 26 high. The copies of row, rows and pictures are
                    // needed because the cut is made after this loop has ended.
                    auto frame = [=] {
                        const QImage strip = pictures[0].paint();
                        return strip.copy(0, row * strip.height() / rows, strip.width(),
                                          strip.height() / rows);
                    };
                    texts.push_back({where + " frame " + std::to_string(row), text,
                                     control.box.adjusted(2, 0, -2, 0), control.font, control.color,
                                     Qt::AlignCenter, Over(window.folder, control.box, frame),
                                     control.box.topLeft()});
                }
                break;
            case ResKind::ImageLabel:
                texts.push_back({where, text, control.box.adjusted(10, 0, -10, 0), control.font,
                                 control.color, Qt::AlignCenter,
                                 Over(window.folder, control.box, pictures[0].paint),
                                 control.box.topLeft()});
                break;
            case ResKind::Check:
                texts.push_back({where,
                                 text,
                                 control.box.adjusted(18, 0, 0, 0),
                                 control.font,
                                 control.color,
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 Background(window.folder),
                                 {}});
                break;
            default:
                texts.push_back({where,
                                 text,
                                 control.box,
                                 control.font,
                                 control.color,
                                 Qt::AlignLeft | Qt::AlignVCenter,
                                 Background(window.folder),
                                 {}});
            }
        }
}

// Adds the texts that lie on the table itself, then those on the players' plates, then the chat.
// Plate boxes are in the plate's own coordinates, hence the empty origin.
void AddTableTexts(std::vector<Drawn>& texts) {
    for (const auto& text : TableTexts())
        texts.push_back({"table text " + text.name,
                         Shown(text.text, text.sample),
                         text.box,
                         text.font,
                         text.color,
                         Flags(text.align),
                         Background("table"),
                         {}});
    const auto& plate = PlateTexts();
    const std::pair<const char*, WidgetArt::PlateKind> others[] = {
        {"active", WidgetArt::PlateKind::Active}, {"folded", WidgetArt::PlateKind::Folded}};
    for (const auto& [name, kind] : others) {
        const auto picture = Picture(name, [kind = kind] { return WidgetArt::Plate(kind); });
        for (const auto* entry : {&plate.nick, &plate.money, &plate.action})
            texts.push_back({std::string(name) + " plate " + entry->name,
                             entry->sample,
                             entry->box,
                             entry->font,
                             entry->color,
                             Qt::AlignCenter,
                             picture,
                             {}});
        // The status captions take the place of the money text, so they must fit the money box in
        // the money font, each in its own colour.
        for (const auto& caption : StatusCaptions())
            texts.push_back({std::string(name) + " plate " + caption.element,
                             caption.text,
                             plate.money.box,
                             plate.money.font,
                             caption.color,
                             Qt::AlignCenter,
                             picture,
                             {}});
    }
    for (auto kind : {WidgetArt::PlateKind::OwnActive, WidgetArt::PlateKind::OwnFolded})
        for (const auto& caption : StatusCaptions())
            texts.push_back({"own plate " + caption.element,
                             caption.text,
                             plate.ownMoney.box,
                             plate.ownMoney.font,
                             caption.color,
                             Qt::AlignCenter,
                             [kind] { return WidgetArt::Plate(kind); },
                             {}});
    // The other controls are tested in one colour each; the chat mixes three, so its sample is
    // added once for each of them, inset by 2 pixels.
    const auto chat = TableChatColours();
    for (const auto& control : Screen("tablescreen").controls)
        if (control.name == "chatwindow")
            for (QColor colour : {chat.plain, chat.dealer, chat.notice})
                texts.push_back({"table chat",
                                 control.sample,
                                 control.box.adjusted(2, 2, -2, -2),
                                 control.font,
                                 colour,
                                 Qt::AlignLeft | Qt::AlignTop,
                                 Background("table"),
                                 {}});
}

std::vector<Drawn> AllTexts() {
    std::vector<Drawn> texts;
    AddScreenTexts(texts);
    AddResTexts(texts);
    AddTableTexts(texts);
    return texts;
}

// A pure measurement of fonts against boxes; the pictures beneath the texts are not asked for.
TEST(SkinTexts, EveryTextFitsItsBox) {
    for (const auto& drawn : AllTexts()) {
        if (drawn.text.find('\n') == std::string::npos)
            ExpectFits(drawn);
        else
            ExpectFits({drawn.where,
                        drawn.text,
                        drawn.box,
                        drawn.font,
                        drawn.colour,
                        drawn.flags,
                        {},
                        {}});
    }
}

TEST(SkinTexts, EveryTextStandsOutFromWhatLiesBeneath) {
    for (const auto& drawn : AllTexts())
        ExpectContrast(drawn);
}

TEST(SkinTexts, ThePlayersNickAndMoneyReadOnEveryPlate) {
    // The plate's bands behind nick, money and action are plain, so that
    // the texts read at a glance and not only just.
    const auto& plate = PlateTexts();
    // Asks for 7 : 1 instead of the general 4.5 : 1, but samples just the pixel at the centre of
    // each text's box. That is enough as long as the band behind the text stays plain.
    for (auto kind : {WidgetArt::PlateKind::Active, WidgetArt::PlateKind::Folded}) {
        const QImage image = WidgetArt::Plate(kind).convertToFormat(QImage::Format_ARGB32);
        for (const auto* entry : {&plate.nick, &plate.money}) {
            const QPoint middle = entry->box.center();
            EXPECT_GE(Contrast(entry->color, QColor::fromRgb(image.pixel(middle))), 7.0)
                << entry->name;
        }
    }
}

} // namespace
} // namespace SkinGen

/*
 * Composes sample pictures of the skin's windows from the image files already written to a skin
 * folder. Screen draws a window's background and its ControlEntry controls, and ResControls paints
 * the res.xml nodes over it. Table also lays out the board, pots and seats from CTableGeometry.
 * WriteAll runs the window methods and saves their results. Names, amounts and list rows are fixed
 * samples, and a picture that can't be read stops the run with an exception from Load.
 */
#include "tools/skingen/PreviewComposer.h"

#include "tools/skingen/ArtBasics.h"
#include "tools/skingen/ChipArt.h"
#include "tools/skingen/ControlPictures.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/ScreenLayout.h"
#include "tools/skingen/SkinFiles.h"
#include "tools/skingen/TableGeometry.h"
#include "tools/skingen/TableTexts.h"

#include <QPainter>
#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

namespace SkinGen {

namespace {

using namespace Palette;
using Geometry = CTableGeometry;
using Texts = std::vector<std::pair<std::string, std::string>>;

// An align of 1 is left, 2 is right and any other value is centred. Text is vertically centred in
// all three cases; callers may add word wrap to the result.
int AlignFlags(int align) {
    const int horizontal = align == 1   ? Qt::AlignLeft
                           : align == 2 ? Qt::AlignRight
                                        : Qt::AlignHCenter;
    return horizontal | Qt::AlignVCenter;
}

// The first match wins. An empty value counts as found and doesn't lead to the fallback, which
// ResControls relies on to leave a control out.
std::string Lookup(const Texts& texts, const std::string& name, const std::string& fallback) {
    for (const auto& [key, value] : texts)
        if (key == name)
            return value;
    return fallback;
}

// Takes cents, not negative. 123450 gives units 1234 and rest 50, so "$1,234.50"; 4800 has no rest
// and gives "$48"; a rest below 10 gets a leading zero.
std::string Money(long cents) {
    std::string units = std::to_string(cents / 100);
    // Works from the right end, so the positions still to come don't move when a comma goes in.
    for (int i = int(units.size()) - 3; i > 0; i -= 3)
        units.insert(size_t(i), ",");
    const int rest = int(cents % 100);
    return "$" + units +
           (rest ? "." + std::string(rest < 10 ? "0" : "") + std::to_string(rest) : "");
}

// A bet as the table shows it: chips split greedily by value, small
// stacks joined, in one or two staggered rows, the amount underneath.
QImage ChipStack(long amount, const QImage& strip) {
    // Chip values in cents. The position in this array is the chip's column in the strip, so the
    // order must match the Looks table of the chip pictures.
    static const long values[] = {1,     5,     25,     50,     100,     500,      2500,
                                  10000, 50000, 100000, 500000, 2500000, 10000000, 100000000};
    // One inner vector per stack, holding strip columns from the bottom chip to the top one.
    // Stacks start out from high to low value. 123450 gives six stacks of 1, 2, 1, 1, 4 and 1
    // chips.
    std::vector<std::vector<int>> stacks;
    for (int i = 13; i >= 0; --i)
        if (amount >= values[i] && (amount / values[i]) > 0) {
            stacks.push_back(std::vector<int>(size_t(amount / values[i]), i));
            amount %= values[i];
        }
    // Joins the smallest stack with its smaller neighbour until three are left. The stacks 1, 2,
    // 1, 1, 4, 1 become 3, 1, 1, 4, 1, then 3, 2, 4, 1 and finally 3, 2, 5.
    while (stacks.size() >= 4) {
        size_t s = 0;
        for (size_t i = 1; i < stacks.size(); ++i)
            if (stacks[i].size() < stacks[s].size())
                s = i;
        // A stack at either end has one neighbour only. In between, the left one wins a tie.
        const size_t n = s == 0 ? 1
                         : s == stacks.size() - 1
                             ? s - 1
                             : (stacks[s - 1].size() <= stacks[s + 1].size() ? s - 1 : s + 1);
        // A joined stack holds at most 8 chips. If this pair would be higher, joining ends, and
        // four or more stacks may remain.
        if (stacks[s].size() + stacks[n].size() > 8)
            break;
        // The left stack goes on top of the right one, so the higher values lie above. Erasing the
        // left one keeps the order of the others.
        const size_t from = std::min(s, n), to = std::max(s, n);
        stacks[to].insert(stacks[to].end(), stacks[from].begin(), stacks[from].end());
        stacks.erase(stacks.begin() + long(from));
    }
    const int fw = ChipArt::ChipSize.width(), fh = ChipArt::ChipSize.height(), h = 3, v = 4,
              lift = 6;
    const int n = int(stacks.size());
    // Up to two stacks stand in one row; from three on, the odd ones form a back row shifted by
    // half a chip. Three stacks need 48 + 6 - 3 = 51 pixels, the same as two side by side.
    const int width = n > 2 ? ((n + 1) * fw) / 2 + ((n + 1) * h) / 2 - h : (n - 1) * h + n * fw;
    int chipsHeight = 0;
    for (int i = 0; i < n; ++i)
        chipsHeight =
            std::max(chipsHeight, int(stacks[i].size() - 1) * v + fh + (n > 2 && i % 2 ? lift : 0));
    const int textHeight = 12;
    // An amount of 0 gives no stacks and a width of -3, so the width is held at 1 to keep the
    // image valid.
    QImage image = Art::NewImage({std::max(width, 1), chipsHeight + 2 + textHeight});
    QPainter painter(&image);
    // The y of the lowest chip in the front row. The 2 and 12 rows beneath the chips stay empty
    // here; DrawStack writes the amount there.
    const int baseY = image.height() - 2 - textHeight - fh;
    auto drawStack = [&](int index, int x, int y) {
        for (int chip : stacks[size_t(index)]) {
            painter.drawImage(x, y, strip, chip * fw, 0, fw, fh);
            y -= v;
        }
    };
    // The back row is painted first, 6 pixels higher, so that the front row overlaps it.
    if (n > 2)
        for (int i = 1, x = (fw + h) / 2; i < n; i += 2, x += fw + h)
            drawStack(i, x, baseY - lift);
    for (int i = 0, x = 0; i<n; i += n> 2 ? 2 : 1, x += fw + h)
        drawStack(i, x, baseY);
    return image;
}

void DrawStack(QPainter& painter, QPoint chips, long amount, const QImage& strip) {
    const QImage stack = ChipStack(amount, strip);
    // Takes off the same 2 and 12 rows that ChipStack leaves for the text, so both places must
    // change together. The point chips is thus the bottom centre of the chips, and the amount goes
    // just below it, in a box wider than a single chip.
    const int base = stack.height() - 2 - 12;
    painter.drawImage(chips.x() - stack.width() / 2, chips.y() - base, stack);
    Art::Text(painter, QRectF(chips.x() - 40, chips.y() + 2, 80, 12), Money(amount), {7.5, true},
              Text);
}

} // namespace

CPreviewComposer::CPreviewComposer(std::string skinFolder) : folder_(std::move(skinFolder)) {}

// Reads the file anew on each call. A missing or unreadable picture throws with its path, so a gap
// in the skin can't pass as an empty spot in a preview.
QImage CPreviewComposer::Load(const std::string& folder, const std::string& file) const {
    const std::string path = folder_ + "/" + SkinFiles::Images + "/" + folder + "/" + file;
    QImage image(QString::fromStdString(path));
    if (image.isNull())
        throw std::runtime_error("cannot read " + path);
    // Gives loaded pictures one format that QPainter can draw on, as the backgrounds serve as
    // canvases.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage CPreviewComposer::Screen(const std::string& element, const Texts& texts,
                                const std::function<bool(const ControlEntry&)>& shown) const {
    // Needs the namespace, because inside the class the plain name means this method.
    const ScreenEntry& screen = SkinGen::Screen(element);
    QImage image = Load(screen.folder, "background.png");
    bool hasStatusBar = false;
    for (const auto& control : screen.controls)
        hasStatusBar = hasStatusBar || control.kind == ControlKind::StatusBar;
    if (hasStatusBar) { // the lobby grows by its status bar
        QImage taller = Art::NewImage(image.size() + QSize(0, 22), ListHeader);
        // The temporary painter ends with this statement, before the taller picture replaces the
        // old one.
        QPainter(&taller).drawImage(0, 0, image);
        image = taller;
    }
    // Opened only now, since image may have been replaced above.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Of controls never shown together, the action buttons show, or what
    // the caller picks.
    auto showing = [&](const ControlEntry& control) {
        // A caller's predicate replaces the default rule entirely, so it has to deal with groups
        // itself.
        return shown ? shown(control)
                     : control.group.empty() || control.kind == ControlKind::ActionButton;
    };
    for (const auto& control : screen.controls) {
        if (!showing(control))
            continue;
        const QRect& box = control.box;
        // Empty for kinds that have no pictures, so only the cases for buttons, checks, edits and
        // sliders may index it.
        const auto pictures = PicturesOf(control);
        // A given text comes first, then the control's own text, then its sample.
        const std::string text =
            Lookup(texts, control.name, control.text.empty() ? control.sample : control.text);
        switch (control.kind) {
        case ControlKind::Button:
        case ControlKind::ActionButton:
            // Entry 0 is the normal state.
            painter.drawImage(box.topLeft(), Load(screen.folder, pictures[0].file));
            Art::Text(painter, box, text, control.font, control.color);
            break;
        case ControlKind::Check: {
            const QImage mark = Load(screen.folder, pictures[0].file);
            const int y = box.top() + (box.height() - mark.height()) / 2;
            painter.drawImage(box.left() + 2, y, mark);
            // These two are shown ticked. The offset of one more pixel each way centres the 12
            // pixel mark in its 14 pixel box.
            if (control.name == "chkmuck" || control.name == "chkhidefull")
                painter.drawImage(box.left() + 3, y + 1, Load(screen.folder, pictures[1].file));
            Art::Text(painter,
                      QRect(box.left() + mark.width() + 6, box.top(), box.width(), box.height()),
                      control.text.empty() ? control.sample : control.text, control.font,
                      control.color, Qt::AlignLeft | Qt::AlignVCenter);
            break;
        }
        case ControlKind::List: {
            // The header band is painted even if no rows are given.
            painter.fillRect(QRect(box.left(), box.top(), box.width(), 20), ListHeader);
            const auto rows = Lookup(texts, control.name, "");
            int y = box.top();
            for (size_t start = 0, line = 0; start < rows.size(); ++line) {
                // The last row has no line break after it; find then returns npos and min turns
                // that into the end of the text.
                const size_t end = std::min(rows.find('\n', start), rows.size());
                const auto row = rows.substr(start, end - start);
                if (line > 1 && line % 2 == 0)
                    painter.fillRect(QRect(box.left(), y, box.width(), 20), QColor(226, 231, 237));
                // Cells split at '|': the first column wide, the others even.
                std::vector<std::string> cells;
                // Without a further bar, the count passed to substr is larger than what remains,
                // so the last cell takes the rest of the row.
                for (size_t from = 0;;) {
                    const size_t bar = row.find('|', from);
                    cells.push_back(row.substr(from, bar - from));
                    if (bar == std::string::npos)
                        break;
                    from = bar + 1;
                }
                // Two fifths for the first column: a 500 pixel box with five cells gives 200, then
                // 75 for each of the others. A single cell takes the full width.
                const int first = cells.size() > 1 ? box.width() * 2 / 5 : box.width();
                const int rest =
                    cells.size() > 1 ? (box.width() - first) / int(cells.size() - 1) : 0;
                for (size_t cell = 0; cell < cells.size(); ++cell)
                    Art::Text(painter,
                              QRect(box.left() + 6 + (cell ? first + int(cell - 1) * rest : 0), y,
                                    cell ? rest : first, 20),
                              cells[cell], line == 0 ? SkinFont{7.5, true} : control.font,
                              control.color, Qt::AlignLeft | Qt::AlignVCenter);
                y += 20;
                // Steps over the line break. After the last row this lies past the end and ends
                // the loop.
                start = end + 1;
            }
            break;
        }
        case ControlKind::StatusBar:
            // Uses the 22 rows added at the bottom of the image and not the control's box.
            Art::Text(painter, QRect(8, image.height() - 22, 400, 22),
                      "Lobby server:  Connected     Game server:  Connected", control.font,
                      control.color, Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case ControlKind::Edit:
        case ControlKind::Slider:
            // The channel is 14 pixels narrower than its control, so 7 pixels stay free on either
            // side. An edit's frame fills its box and needs no offset.
            painter.drawImage(box.left() + (control.kind == ControlKind::Slider ? 7 : 0),
                              box.top() + (control.kind == ControlKind::Slider ? 9 : 0),
                              Load(screen.folder, pictures[0].file));
            if (control.kind == ControlKind::Slider)
                painter.drawImage(box.left() + 90, box.top() + 1,
                                  Load(screen.folder, pictures[1].file));
            else
                Art::Text(painter, box.adjusted(6, 0, -6, 0), "nice hand!", control.font,
                          control.color, Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case ControlKind::ScrollBar:
            // Scroll bars have no picture in the skin tables, so a plain track and thumb stand for
            // them.
            painter.fillRect(box, QColor(40, 48, 58));
            painter.fillRect(box.adjusted(3, 40, -3, -8), QColor(90, 100, 114));
            break;
        case ControlKind::Rich: {
            // Falls back to the sample alone and leaves out control.text. The text starts at the
            // top and wraps, unlike the single-line controls.
            const auto lines = Lookup(texts, control.name, control.sample);
            Art::Text(painter, box.adjusted(4, 2, -4, -2), lines, control.font, control.color,
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
            break;
        }
        case ControlKind::Label:
            Art::Text(painter, box, text, control.font, control.color,
                      AlignFlags(control.align) | Qt::TextWordWrap);
            break;
        }
    }
    return image;
}

// A text given for a control's path replaces its sample; an empty one
// leaves the control out, as its window hides it.
void CPreviewComposer::ResControls(QImage& image, const std::string& window,
                                   const std::vector<std::string>& selected,
                                   const Texts& texts) const {
    const ResWindow& res = ResWindowNamed(window);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& control : res.controls) {
        // Nodes that belong to a group and plain pictures are left out of the previews.
        if (!control.group.empty() || control.kind == ResKind::Picture)
            continue;
        if (control.path == "form/img_caption_sitngo")
            continue;
        const bool chosen =
            std::find(selected.begin(), selected.end(), control.path) != selected.end();
        const std::string text =
            Lookup(texts, control.path, control.text.empty() ? control.sample : control.text);
        // This applies to image labels only: a button or tab with an empty text still gets its
        // frame.
        if (text.empty() && !control.file.empty() && control.kind == ResKind::ImageLabel)
            continue;
        const QRect& box = control.box;
        const int rows = FrameRows(control.kind);
        QImage frame;
        if (!control.file.empty()) {
            const QImage strip = Load(res.folder, control.file);
            // Checks show their ticked row. A path in selected gets row 2, the pressed frame of a
            // button or tab; it shouldn't name an image label, whose strip has a single row.
            const int row = control.kind == ResKind::Check ? 1 : chosen ? 2 : 0;
            // Multiplies before dividing: row 2 of a 96 pixel strip with 4 rows starts at 48 and
            // is 24 high.
            frame =
                strip.copy(0, row * strip.height() / rows, strip.width(), strip.height() / rows);
        }
        switch (control.kind) {
        case ResKind::Button:
        case ResKind::Tab:
        case ResKind::ImageLabel:
            painter.drawImage(box.topLeft(), frame);
            // For image labels an align of 0 means left here, and any other value is centred.
            // Buttons and tabs are centred regardless of align.
            Art::Text(painter, box.adjusted(8, 0, -8, 0), text, control.font, control.color,
                      control.kind == ResKind::ImageLabel ? AlignFlags(control.align == 0 ? 1 : 0)
                                                          : Qt::AlignCenter);
            break;
        case ResKind::Edit:
            painter.drawImage(box.topLeft(), frame);
            // The sample content follows from a word in the path: stars for a password, an amount
            // for cash and a nickname for the rest.
            Art::Text(painter, box.adjusted(4, 0, -4, 0),
                      control.path.find("password") != std::string::npos ? "********"
                      : control.path.find("cash") != std::string::npos   ? "40.00"
                                                                         : "Maximilian",
                      control.font, control.color, Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case ResKind::Check:
            painter.drawImage(box.left(), box.top() + (box.height() - frame.height()) / 2, frame);
            Art::Text(painter, box.adjusted(frame.width() + 2, 0, 0, 0), "Remember password",
                      control.font, control.color, Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case ResKind::Label:
        case ResKind::Link:
            Art::Text(painter, box, text, control.font, control.color,
                      Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case ResKind::Picture:
            break;
        }
    }
}

void CPreviewComposer::Board(QPainter& painter) const {
    const QRect board = Geometry::BoardRect();
    // With the player's king of diamonds and ten of spades from Seats, these cards make the full
    // house that Table names in its hint. Change them together.
    const char* cards[] = {"as.png", "kh.png", "10d.png", "7c.png", "kc.png"};
    for (int i = 0; i < 5; ++i)
        painter.drawImage(board.left() + i * (Geometry::CardSize.width() + Geometry::BoardSpace),
                          board.top(), Load("table", std::string("cards/") + cards[i]));
    const QImage strip = Load("table", "chips/chips.png");
    const auto pots = Geometry::Pots();
    // The three pots add up to 130750 cents, the "$1,307.50" shown as the pot value below.
    DrawStack(painter, pots[0], 123450, strip);
    DrawStack(painter, pots[1], 4800, strip);
    DrawStack(painter, pots[2], 2500, strip);
    for (const auto& text : TableTexts()) {
        // Left out because DrawStack already writes an amount under each pot.
        if (text.name == "sidepotvalue")
            continue;
        const std::string shown = text.name == "potvalue"   ? "$1,307.50"
                                  : text.name == "betvalue" ? "$20"
                                  : text.name == "stakes"   ? "$10/$20"
                                                            : text.text;
        Art::Text(painter, text.box, shown, text.font, text.color, AlignFlags(text.align));
    }
}

void CPreviewComposer::Seats(QPainter& painter, int seatCount) const {
    const auto seats = Geometry::Seats(seatCount);
    const QImage strip = Load("table", "chips/chips.png");
    const QImage second = Load("table", "cards/second_set.png");
    const QSize small = Geometry::SmallCardSize;
    // Finds the player's own seat: the lowest one on the screen, and the leftmost of those equally
    // low. The other roles are counted from it, so they hold for any seat count.
    int own = 0;
    for (int i = 1; i < seatCount; ++i)
        if (seats[i].block.bottom() > seats[own].block.bottom() ||
            (seats[i].block.bottom() == seats[own].block.bottom() &&
             seats[i].block.left() < seats[own].block.left()))
            own = i;
    const int active = (own + 1) % seatCount;
    const char* nicks[] = {"Maximilian_1984", "Ann",      "RiverRat", "Zoe_K", "BigSlick",
                           "Nadia",           "OldTimer", "Kai",      "Sunny", "Marek"};
    const char* actions[] = {"Raise", "",      "Call", "Check", "Call",
                             "",      "Check", "Call", "",      "Check"};
    const long bets[] = {4000, 0, 2000, 0, 1250, 0, 0, 2000, 0, 0};
    const auto& plate = PlateTexts();
    // One seat of the six-seat table stays free, to show its empty place.
    const int empty = seatCount == 6 ? (own + 3) % seatCount : -1;
    // The dealer button lies at the seat before the player's own. Adding seatCount first keeps the
    // remainder from going negative when own is 0.
    painter.drawImage(seats[size_t(own + seatCount - 1) % size_t(seatCount)].dealer,
                      Load("table", "dealer.png"));
    for (int i = 0; i < seatCount; ++i) {
        if (i == empty)
            continue;
        const auto& seat = seats[i];
        // Needs more than three seats, since with three the third seat on is the player's own
        // again.
        const bool folded = i != own && i == (own + 3) % seatCount && seatCount > 3;
        if (bets[i % 10] > 0)
            DrawStack(painter, seat.chips, bets[i % 10], strip);
        // Even seats take male pictures and odd ones female, numbered 1 to 8, after which the
        // numbers start again.
        painter.drawImage(seat.avatar,
                          Load("table", std::string("avatars/") + (i % 2 ? "female/" : "male/") +
                                            std::to_string(i % 8 + 1) + ".png"));
        // Cards: the player's own face up, the others' face down.
        if (!folded) {
            // The second card overlaps the first, so a pair is one card plus one step wide. Half
            // of that is taken off to centre it on the seat's card point.
            const int width =
                small.width() + (i == own ? Geometry::UpCardSpace : Geometry::DownCardSpace);
            int x = seat.cards.x() - width / 2;
            for (int card = 0; card < 2; ++card) {
                // Columns of the second set are ranks counted from the two, so 11 is the king and
                // 8 the ten; rows 1 and 3 are diamonds and spades. Column 13 holds the back.
                const QRect source =
                    i == own ? QRect((card ? 8 : 11) * small.width(),
                                     (card ? 3 : 1) * small.height(), small.width(), small.height())
                             : QRect(13 * small.width(), 0, small.width(), small.height());
                painter.drawImage(QPoint(x, seat.cards.y()), second, source);
                x += i == own ? Geometry::UpCardSpace : Geometry::DownCardSpace;
            }
        }
        const std::string plateFile =
            i == own ? (folded ? "own_folded" : "own_active") : (folded ? "folded" : "active");
        painter.drawImage(seat.plate, Load("table", "players/" + plateFile + ".png"));
        if (i == active) {
            painter.drawImage(seat.plate + plate.timeBar, Load("table", "players/loadbar_bg.png"));
            const QImage bar = Load("table", "players/loadbar.png");
            // Copies the left three fifths of the bar at full size, so the bar looks partly run
            // down and not squeezed.
            painter.drawImage(seat.plate + plate.timeBar, bar,
                              QRect(0, 0, bar.width() * 3 / 5, bar.height()));
            painter.drawImage(seat.turnMark, Load("table", "players/turn_mark.png"));
        }
        // Text boxes are given relative to the plate and are moved to where this seat's plate
        // lies.
        auto text = [&](const TextEntry& entry, const std::string& value, QColor colour) {
            Art::Text(painter, entry.box.translated(seat.plate), value, entry.font, colour);
        };
        if (i != own)
            text(plate.nick, nicks[i % 10], plate.nick.color);
        // The size check matters for two seats, where the second seat on is the player's own.
        const bool allIn = i == (own + 2) % seatCount && seatCount > 2;
        // Gives different stacks by seat: seat 0 has $1,234.56 and seat 1 has $2,222.21.
        text(i == own ? plate.ownMoney : plate.money, allIn ? "All In" : Money(123456 + 98765L * i),
             allIn ? StatusCaptions()[0].color : plate.money.color);
        if (i != own)
            text(plate.action, folded ? "Fold" : actions[i % 10], plate.action.color);
    }
}

// Works with two canvases. The first gets the felt, board and seats; the second is the table
// screen with its controls. The part of the first above the bar is then copied over the second,
// and the controls it hides are painted again.
QImage CPreviewComposer::Table(int seatCount) const {
    QImage image = Load("table", "background.png");
    {
        // The scope ends the painter before the image is used as a source below.
        QPainter painter(&image);
        painter.drawImage(0, 0, Load("table", "seats/" + SkinFiles::SeatLayoutImage(seatCount)));
        painter.drawImage(LogoPoint(), Load("table", "logo.png"));
        Board(painter);
        Seats(painter, seatCount);
    }
    const Texts texts{
        {"btnaction1", "Fold"},
        {"btnaction2", "Call $20"},
        {"btnaction3", "Raise $40"},
        {"btnaction4", "Sit Out"},
        {"lblcurhand", "Hand #20261227"},
        {"lblprevhand", "Last #20261226"},
        {"chatwindow",
         "Dealer: Zoe_K raises to $40\nMaximilian_1984: nice hand!\nRiverRat: thanks"}};
    QImage controls = Screen("tablescreen", texts);
    {
        // The table's own controls sit in the bar and the corners.
        QPainter painter(&controls);
        // Limits the copy to the area above BarTop, so the bar and its controls from Screen stay
        // as they are.
        painter.setClipRect(QRect(0, 0, Geometry::Size.width(), Geometry::BarTop));
        painter.drawImage(0, 0, image);
    }
    {
        QPainter painter(&controls);
        painter.setClipRect(QRect(0, 0, Geometry::Size.width(), Geometry::BarTop));
        // Paints again only buttons and labels that lie wholly above the bar, as the copy has just
        // covered them. Controls of other kinds in that area would stay hidden.
        for (const auto& control : SkinGen::Screen("tablescreen").controls)
            if (control.box.bottom() < Geometry::BarTop && control.kind == ControlKind::Button) {
                painter.drawImage(control.box.topLeft(),
                                  Load("table", PicturesOf(control)[0].file));
                Art::Text(painter, control.box, control.text, control.font, control.color);
            } else if (control.box.bottom() < Geometry::BarTop &&
                       control.kind == ControlKind::Label) {
                Art::Text(painter, control.box, Lookup(texts, control.name, control.sample),
                          control.font, control.color, AlignFlags(control.align));
            }
    }
    // A hold'em hand: the player's king and ten fill up on the river.
    ResControls(controls, "table", {},
                {{"controls/game_type", "Hold'em No Limit"},
                 {"controls/stakes", "$10/$20"},
                 {"controls/next_blind", "$20/$40"},
                 {"combination_hint/high", "Full House, Kings over Tens"},
                 {"combination_hint/low", ""}});
    return controls;
}

QImage CPreviewComposer::Lobby() const {
    // Keys are control names. In lists, a line break ends a row, a bar ends a cell, and the first
    // row is the header.
    const Texts texts{
        {"lsttables",
         "Table|Stakes|Plrs|Pot|Speed\nRoyal Flush Lounge|$1/$2|6/10|$45|Fast\n"
         "Aces High|$2/$4|9/10|$120|Normal\nSunset Boulevard|$5/$10|4/6|$310|Normal\n"
         "Green Room|$0.25/$0.50|2/6|$3|Fast\nHigh Rollers|$50/$100|10/10|$2,400|Normal"},
        {"lstdetails",
         "Player|City|Cash\nMaximilian|Berlin|$200\nAnn|Oslo|$150\nRiverRat|Reno|$98.50"},
        {"lbltablename", "Royal Flush Lounge"},
        {"lbltableinfo", "Hold'em $1/$2 No Limit"},
        {"lbltables", "128"},
        {"lblonline", "2,345"},
        {"lblseated", "1,210"},
        {"lbltime", "21:47:05"},
    };
    // This replaces the default rule of Screen, so controls that belong to a group are shown here
    // too.
    QImage image = Screen("lobbyscreen", texts, [](const ControlEntry& control) {
        return control.name != "chkshowreg"; // a cash tab is selected
    });
    // The two paths are drawn as selected tabs.
    ResControls(image, "mainlobby", {"gtype_tabs/holdem", "mtype_tabs/play_money"});
    return image;
}

QImage CPreviewComposer::TournamentLobby() const {
    Texts texts{
        {"lsttables",
         "Table|Players|Largest|Smallest\nTable 1|9|$4,210|$1,020\nTable 2|8|$3,990|$640"},
        {"lstdetails", "Player|Cash\nMaximilian|$2,340\nAnn|$1,980"},
        {"lstresults", "Player|Chips|Rank\nMaximilian|$2,340|-\nAnn|$1,980|-\nRiverRat|$0|17"},
        {"lblinfo", "#1234 Hold'em No Limit Real\n$10 Buy In $1 Entry Fee"},
        {"lblresultstitle", "Sunday Freeroll"},
        {"lbltables", "2"},
        {"lblonline", "17"},
        {"lblseated", "17"},
        {"lbltime", "21:47:05"},
    };
    const char* values[] = {"12/27/2026 8:00 PM", "3",         "5:00",   "17",  "17",
                            "$50/$100",           "$100/$200", "$4,210", "$640"};
    // Fills lblinfo1u to lblinfo9u from values[0] to values[8], so the array needs nine entries in
    // that order.
    for (int i = 1; i <= 9; ++i)
        texts.push_back({"lblinfo" + std::to_string(i) + "u", values[i - 1]});
    // Only the running tournament's state view shows.
    auto shown = [](const ControlEntry& control) {
        const auto& name = control.name;
        // A digit before the last letter marks a state label: "lblinfo3u" is one and is shown for
        // its final u, while plain "lblinfo" isn't and follows the group rule. The prefix test
        // runs first, so the name is long enough for size() - 2.
        const bool stateView = (name.rfind("lblcap", 0) == 0 || name.rfind("lblinfo", 0) == 0) &&
                               std::isdigit(static_cast<unsigned char>(name[name.size() - 2]));
        return stateView ? name.back() == 'u' : control.group.empty();
    };
    QImage image = Screen("tournamentlobbyscreen", texts, shown);
    {
        // The scope closes this painter before ResControls opens its own, since an image takes one
        // active painter at a time. The captions thus lie beneath the res.xml nodes.
        QPainter painter(&image);
        for (const auto& caption : TournamentCaptions())
            painter.drawImage(caption.at, Load("tournlobby", caption.file));
    }
    ResControls(image, "tournlobby", {});
    return image;
}

QImage CPreviewComposer::Cashier() const {
    // The sample account data goes to the ControlEntry labels by name; the res.xml nodes painted
    // afterwards keep their own texts.
    QImage image =
        Screen("cashierscreen",
               {{"lbluserid", "Maximilian_1984"},
                {"lblname", "Maximilian Smith"},
                {"lblcity", "Berlin"},
                {"lblemail", "max@example.com"},
                {"lblreal", "$1,250.00"},
                {"lblplay", "1,000.00"},
                {"lblplaymoneynote", "Reload play chips below 1,000.00, 1,000.00 at a time."}});
    ResControls(image, "cashier", {});
    return image;
}

QImage CPreviewComposer::Login() const {
    // Draws no ControlEntry controls: the window is its background plus res.xml nodes with their
    // own texts or samples.
    QImage image = Load("login", "background.png");
    ResControls(image, "login", {});
    return image;
}

QImage CPreviewComposer::About() const {
    return Screen(
        "aboutscreen",
        {{"infowindow",
          "Orbelle Poker\nA poker client for cash tables and tournaments, with as many tables open "
          "as you like.\n\nPlay responsibly. Play money has no value and cannot be cashed out."},
         {"lblversion", "Version 1.4.2006-12-08"}});
}

QImage CPreviewComposer::MessageBox() const {
    return Screen("tourskinmsgbox", {{"lblmsg", "You have been moved to table 12.\nGood luck!"}});
}

void CPreviewComposer::WriteAll(const std::string& folder) const {
    std::filesystem::create_directories(folder);
    // The whole array is built before the first file is saved, so if a picture is missing, Load
    // throws and none of the previews is written. The three table sizes show different cases: ten
    // seats have a folded player, six a free place and two neither.
    const std::pair<const char*, QImage> previews[] = {
        {"table10.png", Table(10)},   {"table6.png", Table(6)},
        {"table2.png", Table(2)},     {"lobby.png", Lobby()},
        {"login.png", Login()},       {"cashier.png", Cashier()},
        {"about.png", About()},       {"tournlobby.png", TournamentLobby()},
        {"msgbox.png", MessageBox()},
    };
    for (const auto& [name, image] : previews)
        image.save(QString::fromStdString(folder + "/" + name), "png");
}

} // namespace SkinGen

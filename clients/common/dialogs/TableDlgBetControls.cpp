// The bet slider, the amount entry and the keyboard of the table window.
#include "clients/common/dialogs/BetAmounts.h"
#include "clients/common/dialogs/TableDlg.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/Enumerations.h"
#include "protocol/Money.h"
#include "skin/graphic/ScrollNotification.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <algorithm>
#include <boost/format.hpp>

namespace {

constexpr const char* RangeError = "Typed value (%s) must be from %s to %s.";
constexpr const char* NotPositiveError = "Please type a positive cash value.";
constexpr int LinePositions = 1;
constexpr int PagePositions = 5;

bool Offers(const Poker::CClientGameState& state, PlayerAction action) {
    return state.IsActionAvailable(static_cast<int>(action));
}

// The amount the slider's first position stands for.
int SliderBase(const Poker::CClientGameState& state) {
    return Offers(state, PlayerAction::Bet) ? state.stepFunds : state.minRaiseFunds;
}

bool IsVisibleAndEnabled(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled();
}

// One of the window's own shortcuts: its accelerator table.
bool IsAcceleratorKey(const QWidget& window, const QKeyEvent& event) {
    const QKeySequence key(event.keyCombination());
    const auto shortcuts = window.findChildren<QShortcut*>(Qt::FindDirectChildrenOnly);
    return std::any_of(shortcuts.begin(), shortcuts.end(),
                       [&](const QShortcut* shortcut) { return shortcut->key() == key; });
}

} // namespace

void CTableDlg::SetCashText(std::int64_t cents) {
    const QString text = QString::fromStdString(BetAmounts::EntryText(cents));
    // The typing limit is the player's: an amount of the slider is never cut
    // to it, so a length above it stays until the text is set again.
    m_cashEdit->setMaxLength(std::max<int>(CashEditLimit, static_cast<int>(text.size())));
    m_cashEdit->setText(text);
}

bool CTableDlg::IsCashEditShown() const {
    return m_cashEdit && m_cashEdit->isVisible();
}

bool CTableDlg::SetUpAmountEntry(const Poker::CClientGameState& state, int action) {
    std::int64_t amount =
        action == static_cast<int>(PlayerAction::Raise) ? state.minRaiseFunds : state.stepFunds;
    const bool betting = Offers(state, PlayerAction::Bet) || Offers(state, PlayerAction::Raise);
    // A step of 0 or less from the server makes no slider.
    const int positions =
        betting && Table().potType != static_cast<int>(PotType::Fixed)
            ? BetAmounts::SliderPositions(amount, state.maxRaiseFunds, state.stepFunds)
            : 0;
    QSlider* slider = m_cashSlider.Window();
    const bool sliding = positions > 0 && slider;
    if (sliding) {
        slider->setRange(1, positions);
        slider->setSingleStep(LinePositions);
        slider->setPageStep(PagePositions);
        slider->setValue(m_cashSlider.GetTag() != 0 ? positions : 1);
        m_cashSlider.ShowWindow(true);
    } else {
        amount = std::min<std::int64_t>(amount, state.maxRaiseFunds);
        // No slider of an earlier state stays behind.
        if (slider && !slider->isHidden())
            m_cashSlider.ShowWindow(false);
    }
    m_cashLabel.ShowWindow(true);
    if (m_cashEdit) {
        m_cashEdit->setEnabled(sliding);
        SetCashText(amount);
        m_cashEdit->show();
        m_cashEdit->raise();
    }
    return sliding;
}

bool CTableDlg::ReadTypedFunds(const Poker::CClientGameState& state, int& funds) {
    const double typed = BetAmounts::TypedCents(m_cashEdit->GetText());
    if (!(typed > 0)) {
        RefuseTypedAmount(NotPositiveError);
        return false;
    }
    std::int64_t least = Offers(state, PlayerAction::Bet) ? state.stepFunds : state.minRaiseFunds;
    least = std::min<std::int64_t>(least, state.ClientSeat().cash);
    const std::int64_t most = state.maxRaiseFunds;
    // Compared while floating: ten typed digits are beyond any 32-bit amount.
    if (typed < static_cast<double>(least) || typed > static_cast<double>(most)) {
        const auto shown = static_cast<std::int64_t>(std::min(typed, 9e18));
        RefuseTypedAmount((boost::format(RangeError) % FormatMoney(shown, Table().mt) %
                           FormatMoney(least, Table().mt) % FormatMoney(most, Table().mt))
                              .str());
        return false;
    }
    funds = static_cast<int>(typed);
    return true;
}

void CTableDlg::RefuseTypedAmount(const std::string& text) {
    Platform::BringWindowToFront(*this);
    m_cashEdit->setFocus();
    MessageBox(text, GetTableCaption(), Platform::MB_OK | Platform::MB_ICONHAND);
}

// --- the slider ------------------------------------------------------------

void CTableDlg::OnHScroll(Platform::WPARAM, Platform::LPARAM lParam) {
    QSlider* slider = m_cashSlider.Window();
    if (!slider || lParam != reinterpret_cast<Platform::LPARAM>(slider) || !m_cashEdit)
        return;
    const Poker::CClientGameState* state = ShownState();
    if (!state || !IsSeatedInShownState())
        return;
    // The message holds only 16 bits of the position; the slider holds all.
    std::int64_t position = slider->value();
    if (m_cashSlider.GetTag() != 0)
        position = static_cast<std::int64_t>(slider->maximum()) + 1 - position;
    const std::int64_t amount =
        BetAmounts::SliderAmount(position, SliderBase(*state), state->stepFunds,
                                 state->ClientSeat().cash, state->maxRaiseFunds);
    SetCashText(amount);
}

void CTableDlg::OnVScroll(Platform::WPARAM wParam, Platform::LPARAM lParam) {
    QScrollBar* bar = m_chatScroll.Window();
    if (bar && lParam == reinterpret_cast<Platform::LPARAM>(bar)) {
        Platform::SendMessage(m_chatWindow.Handle(), WM_VSCROLL, wParam, lParam);
        return;
    }
    OnHScroll(wParam, lParam);
}

// --- the keyboard ----------------------------------------------------------

bool CTableDlg::PreTranslateMessage(const Platform::CKeyMessage& message) {
    // The accelerators are the window's shortcuts: Qt gives them their keys
    // before any key press reaches this filter.
    if (RouteTypedKey(message))
        return true;
    return CPokerDlgT::PreTranslateMessage(message);
}

bool CTableDlg::RouteTypedKey(const Platform::CKeyMessage& message) {
    if (!message.target || message.target->window() != this || message.text.size() != 1)
        return false;
    if (message.modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    QLineEdit* chat = m_chatEdit.Window();
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == chat || focus == m_cashEdit.get()))
        return false;
    const QChar typed = message.text.front();
    if (typed.isLetter() && IsVisibleAndEnabled(chat)) {
        chat->setFocus();
        chat->insert(message.text);
        return true;
    }
    if (typed >= u'0' && typed <= u'9' && IsVisibleAndEnabled(m_cashEdit.get())) {
        m_cashEdit->clear();
        m_cashEdit->setFocus();
        m_cashEdit->insert(message.text);
        return true;
    }
    return false;
}

bool CTableDlg::OnDialogKey(int key) {
    if (key != Platform::VK_RETURN)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    if (focus == m_chatEdit.Widget()) {
        Dispatch(Platform::WM_COMMAND, Platform::MakeWParam(TableIds::SendChat, 0));
        return true;
    }
    const Poker::CClientGameState* state = ShownState();
    if (focus != m_cashEdit.get() || !state)
        return false;
    int command = 0;
    if (Offers(*state, PlayerAction::Bet))
        command = TableIds::FirstPlayCommand - 1 + static_cast<int>(PlayerAction::Bet);
    else if (Offers(*state, PlayerAction::Raise))
        command = TableIds::FirstPlayCommand - 1 + static_cast<int>(PlayerAction::Raise);
    else
        return false;
    Dispatch(Platform::WM_COMMAND, Platform::MakeWParam(static_cast<std::uint16_t>(command), 0));
    return true;
}

void CTableDlg::InitKeyboard() {
    for (QWidget* edit :
         {static_cast<QWidget*>(m_chatEdit.Window()), static_cast<QWidget*>(m_cashEdit.get())})
        if (edit)
            edit->installEventFilter(this);
    // Enter outside the two edits plays nothing: no button of the table is a
    // default button that Enter would press (the first one is Fold).
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

bool CTableDlg::eventFilter(QObject* watched, QEvent* event) {
    // An edit that accepts the override keeps the key from the shortcuts.
    if (event->type() == QEvent::ShortcutOverride &&
        IsAcceleratorKey(*this, static_cast<QKeyEvent&>(*event))) {
        event->ignore();
        return true;
    }
    return CPokerDlgT::eventFilter(watched, event);
}

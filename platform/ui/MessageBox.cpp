/*
 * Runs a message box as a modal window of this layer and returns the id of its answer. MessageBox
 * builds the window, whose constructor picks buttons and icon from the type bits, and RunModal
 * holds until EndDialog is called. A click goes straight to Answer, while Escape is first turned
 * into a WM_COMMAND and checked against the box's own buttons.
 */
#include "platform/ui/MessageBox.h"

#include "platform/ui/Window.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace Platform {

namespace {

struct ButtonSet {
    unsigned type;
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
};

// The first entry doubles as the fallback of ButtonsOf, so MB_OK must stay at the top.
const ButtonSet ButtonSets[] = {
    {MB_OK, {{QMessageBox::Ok, IDOK}}},
    {MB_OKCANCEL, {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}},
    {MB_YESNOCANCEL,
     {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}},
    {MB_YESNO, {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}},
    {MB_RETRYCANCEL, {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}},
};

// Only the low four bits count: 0x24 (MB_YESNO with MB_ICONQUESTION) gives 4, the Yes/No set. A
// value without an entry, such as 2, gets the OK set.
const ButtonSet& ButtonsOf(unsigned type) {
    for (const auto& set : ButtonSets)
        if (set.type == (type & 0xF))
            return set;
    return ButtonSets[0];
}

QMessageBox::Icon IconOf(unsigned type) {
    switch (type & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

class CMessageBoxWindow : public CWindowT<QMessageBox> {
public:
    CMessageBoxWindow(const std::string& text, const std::string& caption, unsigned type)
        : m_text(text), m_type(type), m_buttons(ButtonsOf(type)) {
        setTextFormat(Qt::PlainText); // server texts: a "<" is not markup
        setText(QString::fromStdString(text));
        setWindowTitle(QString::fromStdString(caption));
        setIcon(IconOf(type));
        for (const auto& entry : m_buttons.buttons) {
            const int id = entry.second;
            QAbstractButton* widget = addButton(entry.first);
            QObject::connect(widget, &QAbstractButton::clicked, static_cast<QObject*>(this),
                             [this, id] { Answer(id); });
        }
        setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    }

    // Qt's own ending of the box (its key handling) goes through the
    // commands like every other way out.
    void done(int) override {}
    // Sends a command instead of closing, so a box without a Cancel button can refuse it in
    // ProcessWindowMessage and stay open.
    void reject() override { Dispatch(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED)); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            reject();
        else
            QMessageBox::keyPressEvent(event);
    }

    // Commands are taken only for buttons the box has. IDCANCEL on an OK box counts as IDOK; on a
    // Yes/No box it matches nothing, and the box stays open although the message is reported as
    // handled.
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != WM_COMMAND)
            return false;
        result = 0;
        const int id = LoWord(wParam);
        if (Has(id))
            Answer(id);
        else if (id == IDCANCEL && (m_type & 0xF) == MB_OK)
            Answer(IDOK);
        return true;
    }

    CModalView ModalViewOf() const override {
        auto view = CWindowCore::ModalViewOf();
        view.messageBox = true;
        view.text = m_text;
        view.type = m_type;
        return view;
    }

private:
    bool Has(int id) const {
        for (auto [button, buttonId] : m_buttons.buttons)
            if (buttonId == id)
                return true;
        return false;
    }
    void Answer(int id) { EndDialog(id); }

    std::string m_text;
    unsigned m_type;
    // Refers into the static ButtonSets table, so it outlives the window.
    const ButtonSet& m_buttons;
};

} // namespace

int MessageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned type) {
    CMessageBoxWindow box(text, caption, type);
    return box.RunModal(owner);
}

} // namespace Platform

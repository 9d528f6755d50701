/*
 * Turns a dialog's item list into live Qt widgets. Build sizes and titles the window, then has
 * MakeItem create each control as a child and gives it its id and its place. Buttons report
 * through BindCommand and combo boxes through a dispatched WM_COMMAND, so the window hears of both
 * by item id.
 */
#include "skin/dialogs/DialogResource.h"

#include "platform/ui/DialogUnits.h"
#include "platform/ui/WindowCore.h"
#include "platform/ui/WindowHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QWidget* MakeButton(Platform::CWindowCore& window, QAbstractButton* button,
                    const CDialogItem& item) {
    window.BindCommand(*button, item.id);
    return button;
}

QWidget* MakeComboBox(Platform::CWindowCore& window, const CDialogItem& item) {
    auto* combo = new QComboBox(&window.Widget());
    // WM_COMMAND carries the id in the low 16 bits and the notification code above them, so ids
    // must fit in 16 bits.
    const auto id = static_cast<std::uint16_t>(item.id);
    // Only a choice of the user's tells the window, as the platform's list
    // does: items set by code change the index without a notification.
    QObject::connect(combo, &QComboBox::activated, combo, [&window, id] {
        // The window is captured by reference and must outlive the combo box; the connection
        // itself ends with the combo box.
        window.Dispatch(Platform::WM_COMMAND, Platform::MakeWParam(id, Platform::CBN_SELCHANGE));
    });
    return combo;
}

QWidget* MakeItem(Platform::CWindowCore& window, const CDialogItem& item) {
    QWidget* parent = &window.Widget();
    const QString text = QString::fromStdString(item.text);
    switch (item.kind) {
    case DialogItemKind::Static: {
        auto* label = new QLabel(parent);
        Platform::SetStaticText(*label, item.text);
        return label;
    }
    case DialogItemKind::PushButton:
        return MakeButton(window, new QPushButton(text, parent), item);
    case DialogItemKind::DefPushButton: {
        auto* button = new QPushButton(text, parent);
        button->setDefault(true);
        return MakeButton(window, button, item);
    }
    case DialogItemKind::Edit:
    case DialogItemKind::PasswordEdit:
    case DialogItemKind::ReadOnlyEdit: {
        auto* edit = new QLineEdit(text, parent);
        if (item.kind == DialogItemKind::PasswordEdit)
            edit->setEchoMode(QLineEdit::Password);
        edit->setReadOnly(item.kind == DialogItemKind::ReadOnlyEdit);
        return edit;
    }
    case DialogItemKind::CheckBox:
        return MakeButton(window, new QCheckBox(text, parent), item);
    case DialogItemKind::RadioButton:
        return MakeButton(window, new QRadioButton(text, parent), item);
    case DialogItemKind::ComboBox:
        return MakeComboBox(window, item);
    case DialogItemKind::GroupBox:
        return new QGroupBox(text, parent);
    case DialogItemKind::Frame:
        break;
    }
    // Frames end up here, as would a value outside the enumeration, so the result is never null
    // and Build can dereference it unchecked.
    return new QWidget(parent);
}

} // namespace

// Nothing already in the window is removed, so a second call would add a second set of controls.
// Qt keeps children added to a visible window hidden until they are shown, so this belongs before
// the window is shown.
void CDialogResource::Build(Platform::CWindowCore& window) const {
    Platform::CDialogUnits::Resize(window.Widget(), width, height);
    window.Widget().setWindowTitle(QString::fromStdString(caption));
    for (const auto& item : items) {
        QWidget* control = MakeItem(window, item);
        Platform::SetControlId(*control, item.id);
        Platform::CDialogUnits::Place(*control, item.x, item.y, item.width, item.height);
    }
}

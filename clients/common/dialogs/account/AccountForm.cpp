/*
 * Moves text between dialog controls and members, and supplies the checks, list filling and text
 * wrapping the dialogs build on. LoadTextFields and SaveTextFields work from the same kind of
 * field list, which keeps an id, its limit and its member together. Checks arrive already
 * evaluated; FirstFailure reduces them to one message, which PassOrShow displays. The field lists
 * hold raw pointers, so the members must outlive each call.
 */
#include "clients/common/dialogs/account/AccountForm.h"

#include "clients/common/dialogs/boxes/TextLimits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowCore.h"
#include "platform/ui/WindowHelpers.h"
#include "skin/SkinResources.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

// The id must belong to a QLineEdit of this dialog, as a control of another type makes the cast
// null.
QLineEdit& EditOf(const QWidget& dialog, int id) {
    return *qobject_cast<QLineEdit*>(Platform::FindControl(dialog, id));
}

QComboBox& ComboOf(const QWidget& dialog, int id) {
    return *qobject_cast<QComboBox*>(Platform::FindControl(dialog, id));
}

void LoadTextFields(const QWidget& dialog, const std::vector<CTextField>& fields) {
    for (const CTextField& field : fields) {
        QLineEdit& edit = EditOf(dialog, field.id);
        SetTextLimit(edit, field.limit);
        edit.setText(QString::fromStdString(*field.value));
    }
}

bool SaveTextFields(QWidget& dialog, const std::vector<CTextField>& fields,
                    const std::string& caption) {
    for (const CTextField& field : fields) {
        QLineEdit& edit = EditOf(dialog, field.id);
        if (CharacterCount(edit.text()) > field.limit) {
            Platform::MessageBeep();
            edit.setFocus();
            ShowStop(dialog, "Incorrect value.", caption);
            return false;
        }
        *field.value = edit.text().toStdString();
    }
    return true;
}

void SetPasswordCharacter(const QWidget& dialog, std::initializer_list<int> ids) {
    for (int id : ids)
        EditOf(dialog, id).setStyleSheet("lineedit-password-character: 42");
}

std::optional<std::string> FirstFailure(const std::vector<CFieldCheck>& checks) {
    // The order of the list decides which message appears when several checks fail.
    for (const CFieldCheck& check : checks)
        if (check.failed)
            return check.message;
    return std::nullopt;
}

std::string WithNumber(std::string format, int number) {
    // Only the first "%d" is replaced: "at least %d" with 8 gives "at least 8". A format without
    // one comes back unchanged.
    const auto at = format.find("%d");
    if (at != std::string::npos)
        format.replace(at, 2, std::to_string(number));
    return format;
}

void ShowStop(QWidget& dialog, const std::string& text, const std::string& caption) {
    Platform::MessageBox(&dialog, text, caption, Platform::MB_OK | Platform::MB_ICONSTOP);
}

bool PassOrShow(QWidget& dialog, const std::optional<std::string>& failure,
                const std::string& caption) {
    if (!failure)
        return true;
    ShowStop(dialog, *failure, caption);
    return false;
}

void AddSortedItem(QComboBox& combo, const QString& text, const QVariant& data) {
    int at = 0;
    // Needs a list that is already sorted. Adding "b" to A, B, C passes the equal B and stops at
    // index 2, before C.
    while (at < combo.count() && combo.itemText(at).compare(text, Qt::CaseInsensitive) <= 0)
        ++at;
    combo.insertItem(at, text, data);
}

std::string FillFromTextList(QComboBox& combo, int kind, const std::string& selected, bool sorted) {
    std::string main;
    for (const std::string& line : TheSkinResources.LoadTextList(kind, main)) {
        const QString text = QString::fromStdString(line);
        if (sorted)
            AddSortedItem(combo, text);
        else
            combo.addItem(text);
    }
    // Selected after filling, because sorted insertion shifts the indexes. Without a match
    // findText gives -1, which clears the selection.
    combo.setCurrentIndex(combo.findText(QString::fromStdString(selected), Qt::MatchExactly));
    return main;
}

std::string SelectedText(const QComboBox& combo) {
    return combo.currentIndex() < 0 ? std::string() : combo.currentText().toStdString();
}

int SelectedData(const QComboBox& combo) {
    return combo.currentIndex() < 0 ? 0 : combo.currentData().toInt();
}

void UpdateStateList(QComboBox& states, const QComboBox& countries, const std::string& main) {
    // The index test matters when main is empty: no selection also reads as an empty text and
    // would otherwise enable the states.
    const bool enabled = countries.currentIndex() >= 0 && SelectedText(countries) == main;
    states.setEnabled(enabled);
    if (!enabled)
        states.setCurrentIndex(-1);
}

std::string CutToCharacters(const std::string& text, int characters) {
    // UTF-32 holds one code point per element, so the cut cannot split a UTF-8 sequence or a
    // surrogate pair.
    const std::u32string wide = QString::fromStdString(text).toStdU32String();
    if (static_cast<int>(wide.size()) <= characters)
        return text;
    return QString::fromStdU32String(wide.substr(0, static_cast<std::size_t>(characters)))
        .toStdString();
}

void WrapStaticTexts(const QWidget& dialog) {
    for (QLabel* label : dialog.findChildren<QLabel*>())
        label->setWordWrap(true);
}

void WrapButtonText(QAbstractButton& button) {
    // The check mark and its gap take about two character widths.
    const QFontMetrics metrics = button.fontMetrics();
    const int width = button.width() - 2 * metrics.averageCharWidth() - 8;
    QStringList lines;
    QString line;
    for (const QString& word : button.text().split(' ')) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        // A word too wide for the button still gets its own line, with no empty line put before
        // it.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    // The last line is still pending when the words run out.
    lines << line;
    button.setText(lines.join('\n'));
}

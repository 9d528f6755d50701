#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

// The data exchange and the checks that the account, table and cashier
// dialogs share. User-interface thread only.

// One edit box of a dialog: its control id, its limit in characters and the
// member it exchanges with.
struct CTextField {
    int id;
    int limit;
    std::string* value;
};

QLineEdit& EditOf(const QWidget& dialog, int id);
QComboBox& ComboOf(const QWidget& dialog, int id);

// Sets each edit's limit and its text from the member.
void LoadTextFields(const QWidget& dialog, const std::vector<CTextField>& fields);
// Copies each edit into its member, in order. The first text over its limit
// beeps, takes the focus and shows "Incorrect value." under the caption;
// the members from it on keep their values and the result is false.
bool SaveTextFields(QWidget& dialog, const std::vector<CTextField>& fields,
                    const std::string& caption);

// Shows the password character '*' in these edits.
void SetPasswordCharacter(const QWidget& dialog, std::initializer_list<int> ids);

// One check of a dialog's OK: when it fails, its message is shown.
struct CFieldCheck {
    bool failed;
    std::string message;
};
// The message of the first check that failed, none when all passed.
std::optional<std::string> FirstFailure(const std::vector<CFieldCheck>& checks);
// The format with its "%d" replaced by the number.
std::string WithNumber(std::string format, int number);

// A stop box with the text under the caption, owned by the dialog.
void ShowStop(QWidget& dialog, const std::string& text, const std::string& caption);
// The message of a failed check in a stop box; true when there was none.
bool PassOrShow(QWidget& dialog, const std::optional<std::string>& failure,
                const std::string& caption);

// Adds an item where a sorted list keeps it: in the order of the texts,
// letter case ignored, after the items that compare equal.
void AddSortedItem(QComboBox& combo, const QString& text, const QVariant& data = {});
// Fills the list with the lines of the skin's text list of that kind
// (sorted or in the list's order) and selects the line equal to `selected`,
// if any. Returns the list's "main" entry.
std::string FillFromTextList(QComboBox& combo, int kind, const std::string& selected, bool sorted);
// The text of the selected item; empty without a selection.
std::string SelectedText(const QComboBox& combo);
// The selected item's data as a number; 0 without a selection.
int SelectedData(const QComboBox& combo);
// The state list is enabled exactly when the country list's selected item
// is the main country; a disabled list loses its selection.
void UpdateStateList(QComboBox& states, const QComboBox& countries, const std::string& main);

// Static texts break into lines at their width, as the platform's do; a
// multi-line check box's text too.
void WrapStaticTexts(const QWidget& dialog);
void WrapButtonText(QAbstractButton& button);

// The text cut to at most that many characters, never inside one.
std::string CutToCharacters(const std::string& text, int characters);

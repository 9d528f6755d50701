/*
 * Limits an edit by code points through a validator, using the same count that callers use for
 * their own checks.
 */
#include "clients/common/dialogs/boxes/TextLimits.h"

#include <QLineEdit>
#include <QString>
#include <QValidator>

namespace {

class CCharacterLimit : public QValidator {
public:
    CCharacterLimit(int limit, QObject* parent) : QValidator(parent), m_limit(limit) {}

    State validate(QString& input, int&) const override {
        // Invalid makes QLineEdit reject the change.
        return CharacterCount(input) <= m_limit ? Acceptable : Invalid;
    }

private:
    int m_limit;
};

} // namespace

int CharacterCount(const QString& text) {
    // A character outside the basic plane takes two QString units but counts once here.
    return static_cast<int>(text.toStdU32String().size());
}

void SetTextLimit(QLineEdit& edit, int characters) {
    // The edit is the validator's parent and deletes it.
    edit.setValidator(new CCharacterLimit(characters, &edit));
}

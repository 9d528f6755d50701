/*
 * Wraps Qt's file dialog as a modal window of this layer. GetSaveFileName builds it from the
 * options and runs it modally. Accepting or rejecting arrives in done(), while the close box
 * arrives in ProcessWindowMessage as IDCANCEL. Both finish through EndDialog, and the path is
 * stored before IDOK is given, so Chosen() holds a value whenever the modal run returns IDOK.
 */
#include "platform/ui/SaveFileDialog.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/Window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace Platform {

namespace {

class CSaveFileDialog : public CWindowT<QFileDialog> {
public:
    explicit CSaveFileDialog(const CSaveFileOptions& options) : m_options(options) {
        setOption(QFileDialog::DontUseNativeDialog);
        // The layer asks itself, owned by this dialog; Qt's question would
        // block the whole program.
        setOption(QFileDialog::DontConfirmOverwrite);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setWindowTitle(QString::fromStdString(options.title));
        QStringList filters;
        // A trailing bracketed part of the name is cut before the pattern is added, so {"Web Page
        // (*.html)", "*.html"} gives "Web Page (*.html)" and not the pattern twice.
        for (const auto& [name, pattern] : options.filters)
            filters << QString::fromStdString(name).remove(QRegularExpression(R"(\s*\(.*\)$)")) +
                           " (" + QString::fromStdString(pattern) + ")";
        setNameFilters(filters);
        setDefaultSuffix(QString::fromStdString(options.defaultExtension));
        if (!options.initialPath.empty()) {
            const QFileInfo initial(QString::fromStdString(options.initialPath));
            if (initial.isDir())
                setDirectory(initial.absoluteFilePath());
            else
                selectFile(initial.absoluteFilePath());
        }
    }

    const std::optional<std::string>& Chosen() const { return m_chosen; }

    // Qt's ways out (Enter on the name, the buttons, Escape) end here.
    void done(int code) override {
        // The base done() is not called: EndDialog hides the window and ends the loop that
        // RunModal started.
        if (code != QDialog::Accepted) {
            EndDialog(IDCANCEL);
            return;
        }
        // No selection, or No to the overwrite question, returns without EndDialog, so the dialog
        // stays open for another name.
        const QString path = selectedFiles().value(0);
        if (path.isEmpty() || !ConfirmOverwrite(path))
            return;
        m_chosen = path.toStdString();
        EndDialog(IDOK);
    }

protected:
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != WM_COMMAND || LoWord(wParam) != IDCANCEL)
            return false;
        result = 0;
        EndDialog(IDCANCEL);
        return true;
    }

private:
    bool ConfirmOverwrite(const QString& path) {
        if (!m_options.overwritePrompt || !QFileInfo::exists(path))
            return true;
        const std::string text = QFileInfo(path).fileName().toStdString() +
                                 " already exists.\nDo you want to replace it?";
        return MessageBox(this, text, m_options.title, MB_YESNO | MB_ICONWARNING) == IDYES;
    }

    CSaveFileOptions m_options;
    std::optional<std::string> m_chosen;
};

} // namespace

std::optional<std::string> GetSaveFileName(QWidget* owner, const CSaveFileOptions& options) {
    CSaveFileDialog dialog(options);
    if (dialog.RunModal(owner) != IDOK)
        return std::nullopt;
    return dialog.Chosen();
}

} // namespace Platform

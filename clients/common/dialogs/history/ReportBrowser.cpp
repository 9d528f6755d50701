#include "clients/common/dialogs/history/ReportBrowser.h"

#include <QTextDocument>

namespace {

// The document would read a local file itself when the view gives it
// nothing for a resource; this one never loads anything.
class CClosedDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

CReportBrowser::CReportBrowser(QWidget* parent) : QTextBrowser(parent) {
    setDocument(new CClosedDocument(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant CReportBrowser::loadResource(int, const QUrl&) {
    return {};
}

#pragma once

#include <QTextBrowser>

// The report page's view: the server's HTML shown as rich text, with no
// script and no resource loaded from anywhere (an image or style sheet the
// page names stays out, local files included). Links are not followed here;
// a click reaches anchorClicked.
class CReportBrowser : public QTextBrowser {
public:
    explicit CReportBrowser(QWidget* parent = nullptr);

    QVariant loadResource(int type, const QUrl& name) override;
};

#pragma once

#include "clients/common/dialogs/history/ReportTempFile.h"
#include "platform/ui/SaveFileDialog.h"
#include "platform/ui/Window.h"
#include "skin/dialogs/PokerIconDlg.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CReportBrowser;
class QUrl;

namespace Poker {
class CMessage;
}

// The window of one game report ("GameReport"): a modeless, resizable
// top-level window without owner that shows the server's page and saves it.
// Several may be open at once. Each keeps the page's bytes, unchanged, in a
// temporary file of its own while it is open.
//
// Made only by Open; the window owns itself. Closing it (the "Close" button,
// the close box) destroys the window and deletes the object later from the
// event loop; the object's destructor deletes the temporary file. CloseAll
// deletes every window still open at once.
class CReportDlg : public Platform::CDialog, public CPokerIconDlg<CReportDlg> {
public:
    static constexpr int DialogId = 1401;
    static constexpr int IDC_BROWSER = 11401;
    static constexpr int IDC_SAVE_AS = 11402;

    using SaveFileChooser = std::function<std::optional<std::string>(
        QWidget* owner, const Platform::CSaveFileOptions& options)>;
    using UrlOpener = std::function<bool(const std::string& url)>;
    // The save dialog and the browser opener; empty restores the platform's.
    static void SetSaveFileChooser(SaveFileChooser chooser);
    static void SetUrlOpener(UrlOpener opener);

    // A shown window for the report (which it keeps); null when the window
    // cannot be made.
    static CReportDlg* Open(std::unique_ptr<Poker::CMessage> report);
    // Deletes every report window with its page; the shutdown's first step.
    static void CloseAll();
    static const std::vector<CReportDlg*>& OpenWindows();

    ~CReportDlg() override;

    // The report's bytes exactly as the server sent them.
    const std::string& GetHtml() const { return m_html; }
    // Empty when the page could not be written.
    const std::string& GetTempPath() const { return m_page.Path(); }
    CReportBrowser* Browser() const { return m_browser; }

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    void OnFinalMessage() override;

private:
    explicit CReportDlg(std::unique_ptr<Poker::CMessage> report);

    void OnInitDialog();
    bool OnCommand(int id);
    void OnSaveAs();
    void OnLinkClicked(const QUrl& url);

    std::unique_ptr<Poker::CMessage> m_report;
    std::string m_html;
    CReportTempFile m_page;
    CReportBrowser* m_browser = nullptr; // a child of the window
    bool m_deleting = false;
};

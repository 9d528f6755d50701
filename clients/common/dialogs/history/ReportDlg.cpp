/*
 * Shows report pages in modeless windows that delete themselves. Open runs the constructor, which
 * copies the HTML out of the message and enters the window in a shared list, and then Create;
 * WM_INITDIALOG writes the temporary file and fills the browser. Button clicks return as
 * WM_COMMAND and go through OnCommand. Closing leads through DestroyWindow to OnFinalMessage,
 * which schedules the deletion. The list, the save chooser and the link opener are shared by all
 * windows and have no lock.
 */
#include "clients/common/dialogs/history/ReportDlg.h"

#include "clients/common/dialogs/history/ReportBrowser.h"
#include "clients/common/dialogs/history/ReportFiles.h"
#include "clients/common/dialogs/history/ReportPageText.h"
#include "platform/core/ShellHelpers.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Message.h"
#include "skin/SkinResources.h"

#include <QGridLayout>
#include <QPushButton>
#include <QUrl>
#include <algorithm>

using namespace Platform;

namespace {

constexpr char Caption[] = "Game History";
constexpr char ProductTitle[] = "Orbelle Poker";
constexpr char SaveTitle[] = "Save Game Report As";
// The window's first size in dialog units.
constexpr int DialogWidth = 420;
constexpr int DialogHeight = 300;

CReportDlg::SaveFileChooser& Chooser() {
    static CReportDlg::SaveFileChooser chooser;
    return chooser;
}

CReportDlg::UrlOpener& Opener() {
    static CReportDlg::UrlOpener opener;
    return opener;
}

// Windows in order of construction. A window leaves the list in its destructor, not when it is
// closed, so one that waits for its deferred deletion is still listed.
std::vector<CReportDlg*>& Windows() {
    static std::vector<CReportDlg*> windows;
    return windows;
}

bool IsWebAddress(const QUrl& url) {
    // Other schemes, such as file or mailto, and relative links, whose scheme is empty, do not
    // pass.
    const QString scheme = url.scheme().toLower();
    return scheme == "http" || scheme == "https";
}

QPushButton* AddButton(CReportDlg& window, QGridLayout& layout, int column, int id,
                       const char* text) {
    auto* button = new QPushButton(text, &window);
    // QDialog makes its push buttons auto-default, which would let Enter press one of them. Enter
    // is meant to do nothing in this window.
    button->setAutoDefault(false);
    SetControlId(*button, id);
    window.BindCommand(*button, id);
    layout.addWidget(button, 1, column);
    return button;
}

} // namespace

void CReportDlg::SetSaveFileChooser(SaveFileChooser chooser) {
    Chooser() = std::move(chooser);
}

void CReportDlg::SetUrlOpener(UrlOpener opener) {
    Opener() = std::move(opener);
}

CReportDlg* CReportDlg::Open(std::unique_ptr<Poker::CMessage> report) {
    auto* window = new CReportDlg(std::move(report));
    if (!window->Create()) {
        // The constructor has already listed the window; the destructor takes it off the list
        // again.
        delete window;
        return nullptr;
    }
    window->show();
    return window;
}

void CReportDlg::CloseAll() {
    // Each destructor erases its own entry, which is what ends this loop. Iterating over the
    // vector would break, as it shrinks with each deletion.
    while (!Windows().empty())
        delete Windows().back();
}

const std::vector<CReportDlg*>& CReportDlg::OpenWindows() {
    return Windows();
}

// m_html reads from m_report, not from the moved-from parameter, so m_report has to stay declared
// before m_html. A null report gives an empty page.
CReportDlg::CReportDlg(std::unique_ptr<Poker::CMessage> report)
    : m_report(std::move(report)), m_html(m_report ? m_report->GetString("html") : "") {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setWindowTitle(Caption);
    auto* layout = new QGridLayout(this);
    // The player may make the window as small as he likes.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_browser = new CReportBrowser(this);
    SetControlId(*m_browser, IDC_BROWSER);
    layout->addWidget(m_browser, 0, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    AddButton(*this, *layout, 1, IDC_SAVE_AS, "Save Report As...");
    AddButton(*this, *layout, 2, IDCLOSE, "Close");
    connect(m_browser, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { OnLinkClicked(url); });
    CDialogUnits::Resize(*this, DialogWidth, DialogHeight);
    Windows().push_back(this);
}

CReportDlg::~CReportDlg() {
    // Set before DestroyWindow, which can lead to OnFinalMessage: without the flag, deleteLater
    // would be called on an object that is already being destroyed.
    m_deleting = true;
    std::erase(Windows(), this);
    if (IsWindow())
        DestroyWindow();
}

bool CReportDlg::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    result = 0;
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        result = 1;
        return true;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of this wParam internally, so they are masked off before
        // the comparison.
        if ((wParam & 0xFFF0) != SC_CLOSE)
            return false;
        DestroyWindow();
        return true;
    case WM_COMMAND:
        return OnCommand(LoWord(wParam));
    default:
        return false;
    }
}

void CReportDlg::OnFinalMessage() {
    // The deletion is deferred because DestroyWindow is called from this window's own message
    // handlers, which are still running at this point.
    if (!m_deleting)
        deleteLater();
}

void CReportDlg::OnInitDialog() {
    const CScopedCursor wait(SystemCursor::Wait);
    CenterWindow();
    LoadSkinIcons(CSkinResources::IconClient);
    setWindowTitle(QString(Caption) + " - " + ProductTitle);
    // A page that cannot be kept on disk is still shown; only its file is
    // missing.
    m_page.Create(ReportTempFolder(), m_html);
    // Only the view gets decoded text; m_html stays as raw bytes for saving.
    m_browser->setHtml(DecodeReportHtml(m_html));
}

bool CReportDlg::OnCommand(int id) {
    switch (id) {
    case IDOK:
    case IDCANCEL:
        // Enter and Escape leave the window open.
        return true;
    case IDCLOSE:
        DestroyWindow();
        return true;
    case IDC_SAVE_AS:
        OnSaveAs();
        return true;
    default:
        return false;
    }
}

void CReportDlg::OnSaveAs() {
    CSaveFileOptions options;
    options.title = SaveTitle;
    options.filters = {{"Web Page (*.html)", "*.html"}, {"All Files", "*.*"}};
    options.defaultExtension = "html";
    options.overwritePrompt = true;
    // A chooser that was set replaces the platform's dialog. No path means that nothing is written
    // and no message appears.
    const auto path = Chooser() ? Chooser()(this, options) : GetSaveFileName(this, options);
    if (!path)
        return;
    // The bytes as they came: the view's own HTML would be Qt's rewrite.
    if (!SaveBytesAs(*path, m_html))
        MessageBox(this, "Cannot create the file. Try to select another file name.", SaveTitle,
                   MB_OK | MB_ICONSTOP);
}

void CReportDlg::OnLinkClicked(const QUrl& url) {
    if (!IsWebAddress(url))
        return;
    // The fully encoded form is plain ASCII: a space in the path goes out as %20.
    const std::string address = url.toString(QUrl::FullyEncoded).toStdString();
    if (Opener())
        Opener()(address);
    else
        OpenUrlInBrowser(address);
}

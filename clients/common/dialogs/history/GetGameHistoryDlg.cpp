/*
 * Asks the player for a game id in a small modal dialog built from a static template. The
 * constructor reads the last id from the registry into m_gameId and builds the controls, and
 * WM_INITDIALOG then copies that id into the edit. OK parses the text, and an id replaces m_gameId
 * only when it passes both checks in OnOK. The destructor writes m_gameId back, so Cancel stores
 * the id that was loaded.
 */
#include "clients/common/dialogs/history/GetGameHistoryDlg.h"

#include "platform/ui/DigitKeys.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RegistryKey.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/DialogResource.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <charconv>

using namespace Platform;

namespace {

constexpr char Caption[] = "Game History";

const CDialogResource& Resource() {
    static const CDialogResource resource{
        CGetGameHistoryDlg::DialogId,
        186,
        50,
        Caption,
        {
            {0, DialogItemKind::Static, 7, 10, 84, 8, "Game ID to request:  #"},
            {CGetGameHistoryDlg::IDC_GAME_ID, DialogItemKind::Edit, 92, 8, 86, 12, ""},
            {IDOK, DialogItemKind::DefPushButton, 74, 30, 50, 14, "OK"},
            {IDCANCEL, DialogItemKind::PushButton, 129, 30, 50, 14, "Cancel"},
        }};
    return resource;
}

std::int32_t ReadLastGameId() {
    CRegistryKey key;
    DWORD value = 0;
    if (key.Create(OrbellePokerKey) != ERROR_SUCCESS ||
        key.QueryDWORDValue(CGetGameHistoryDlg::LastGameIdValue, value) != ERROR_SUCCESS)
        return 0;
    // The registry holds the id's 32 bits unsigned. A stored 4294967295 comes back as -1, which
    // the edit shows and OK refuses.
    return static_cast<std::int32_t>(value);
}

void WriteLastGameId(std::int32_t id) {
    CRegistryKey key;
    if (key.Create(OrbellePokerKey) == ERROR_SUCCESS)
        key.SetDWORDValue(CGetGameHistoryDlg::LastGameIdValue, static_cast<DWORD>(id));
}

} // namespace

CGetGameHistoryDlg::CGetGameHistoryDlg() : m_gameId(ReadLastGameId()) {
    Resource().Build(*this);
    GameIdEdit()->installEventFilter(this);
}

CGetGameHistoryDlg::~CGetGameHistoryDlg() {
    WriteLastGameId(m_gameId);
}

bool CGetGameHistoryDlg::ParseGameId(const std::string& text, std::int32_t& id) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::int32_t value = 0;
    // from_chars skips no blanks and takes no plus sign, so " 12" and "+12" fail. "12a" stops
    // before the end, and 2147483648 is reported as out of range. id is left as it was in these
    // cases.
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || begin == end)
        return false;
    id = value;
    return true;
}

bool CGetGameHistoryDlg::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM,
                                              LRESULT& result) {
    result = 0;
    if (message == WM_INITDIALOG) {
        OnInitDialog();
        result = 1;
        return true;
    }
    if (message != WM_COMMAND)
        return false;
    switch (LoWord(wParam)) {
    case IDOK:
        OnOK();
        return true;
    case IDCANCEL:
        EndDialog(IDCANCEL);
        return true;
    default:
        return false;
    }
}

bool CGetGameHistoryDlg::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are filtered here. Text that gets in another way, such as a paste from the
    // context menu, is caught by ParseGameId on OK.
    if (watched == GameIdEdit() && event->type() == QEvent::KeyPress &&
        IsRefusedByDigitsOnlyEdit(static_cast<QKeyEvent&>(*event)))
        return true;
    return CDialog::eventFilter(watched, event);
}

void CGetGameHistoryDlg::OnInitDialog() {
    CenterWindow();
    LoadSkinIcons(CSkinResources::IconClient);
    GameIdEdit()->setText(QString::number(m_gameId));
}

void CGetGameHistoryDlg::OnOK() {
    std::int32_t id = 0;
    if (!ParseGameId(GameIdEdit()->text().toStdString(), id))
        return Refuse("Incorrect value.", true);
    // 0 and negative numbers parse but are refused here, including the 0 proposed when no last id
    // was stored.
    if (id <= 0)
        return Refuse("Please enter correct game ID.", false);
    m_gameId = id;
    EndDialog(IDOK);
}

void CGetGameHistoryDlg::Refuse(const char* text, bool beep) {
    if (beep) {
        QApplication::beep();
        GameIdEdit()->setFocus();
        GameIdEdit()->selectAll();
    }
    MessageBox(this, text, Caption, MB_OK | MB_ICONSTOP);
}

QLineEdit* CGetGameHistoryDlg::GameIdEdit() const {
    // The cast is unchecked: it relies on the template's Edit item being a QLineEdit and on Build
    // having run.
    return static_cast<QLineEdit*>(FindControl(*this, IDC_GAME_ID));
}

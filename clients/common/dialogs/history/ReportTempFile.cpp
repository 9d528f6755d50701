/*
 * Keeps one report page in a uniquely named file for as long as its object lives. Create records
 * the path only after the file is complete, and the destructor unlinks whatever path is recorded.
 */
#include "clients/common/dialogs/history/ReportTempFile.h"

#include "clients/common/dialogs/history/ReportFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char NamePattern[] = "/orbelle-report-XXXXXX.html";
// mkostemps expects the six X directly before a suffix of this length, so the two constants change
// together.
constexpr int SuffixLength = 5; // ".html"

} // namespace

CReportTempFile::~CReportTempFile() {
    if (!m_path.empty())
        ::unlink(m_path.c_str());
}

bool CReportTempFile::Create(const std::string& folder, std::string_view bytes) {
    // A second file would overwrite the path of the first, which would then never be deleted.
    if (!m_path.empty())
        return false;
    const std::string pattern = folder + NamePattern;
    // mkostemps writes the chosen name into its argument, so it needs a writable, null-terminated
    // copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkostemps creates with O_EXCL and mode 0600.
    const int fd = ::mkostemps(name.data(), SuffixLength, O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, bytes);
    // close comes first in the condition so that it also runs after a failed write.
    if (::close(fd) != 0 || !written) {
        ::unlink(name.data());
        return false;
    }
    m_path = name.data();
    return true;
}

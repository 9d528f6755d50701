#pragma once

#include <string>
#include <string_view>

// The page of one report window while it is open: a file of its own with a
// unique name, made exclusively (an existing name, a planted link included,
// is never opened) and readable by its user alone. The object owns the file
// and deletes it when it goes.
class CReportTempFile {
public:
    CReportTempFile() = default;
    ~CReportTempFile();
    CReportTempFile(const CReportTempFile&) = delete;
    CReportTempFile& operator=(const CReportTempFile&) = delete;

    // A new file in folder holding exactly the bytes; false, with no file
    // left, when it cannot be made or written. Once per object.
    bool Create(const std::string& folder, std::string_view bytes);
    // Empty when there is no file.
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

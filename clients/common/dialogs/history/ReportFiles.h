#pragma once

#include <string>
#include <string_view>

// Writes every byte to the open descriptor, going on after short writes and
// interruptions; false on the first failure.
bool WriteAll(int fd, std::string_view bytes);

// Creates or empties the file at path and writes the bytes into it; false
// when it cannot be opened, written or closed (a full disk included).
bool SaveBytesAs(const std::string& path, std::string_view bytes);

// The folder a report's page is kept in while its window is open: the
// user's runtime folder ($XDG_RUNTIME_DIR, private to the user) when it is
// set to an absolute folder, else the temporary folder ($TMPDIR, else /tmp).
std::string ReportTempFolder();

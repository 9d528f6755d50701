#pragma once

#include <QString>
#include <string_view>

// The report page's text from its bytes: in the charset the page declares
// (a byte order mark, or a meta tag's charset) when Qt has that charset; else
// as UTF-8 when the bytes are valid UTF-8; else as Windows-1252, the code
// page older servers write.
QString DecodeReportHtml(std::string_view bytes);

// Windows-1252 bytes as text; the five bytes the code page leaves undefined
// stand for the control characters of the same value.
QString DecodeWindows1252(std::string_view bytes);

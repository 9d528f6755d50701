/*
 * Turns a page's bytes into text by trying one decoding after another. DecodeDeclared gives
 * nothing when the page names no usable charset; DecodeReportHtml then decodes as UTF-8 and takes
 * a decoding error as the sign to fall back to DecodeWindows1252, which has a character for every
 * byte and so cannot fail.
 */
#include "clients/common/dialogs/history/ReportPageText.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringDecoder>
#include <array>
#include <optional>

namespace {

// A meta tag is expected near the top of the page.
constexpr std::size_t CharsetSearchBytes = 4096;

// Windows-1252 at 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QByteArrayView View(std::string_view bytes) {
    return QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::optional<QByteArray> DeclaredCharset(std::string_view bytes) {
    // Finds both charset="utf-8" as an attribute of its own and content="text/html;
    // charset=windows-1251", where it captures windows-1251. [^>] keeps the search inside one tag.
    static const QRegularExpression meta(
        R"(<meta\b[^>]*?charset\s*=\s*["']?\s*([A-Za-z0-9._:\-]+))",
        QRegularExpression::CaseInsensitiveOption);
    // Latin-1 turns each byte into one character, so the search works before the real charset is
    // known.
    const QString head = QString::fromLatin1(View(bytes.substr(0, CharsetSearchBytes)));
    const auto match = meta.match(head);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLatin1();
}

std::optional<QString> DecodeDeclared(std::string_view bytes) {
    // A byte order mark wins over a meta tag that says otherwise.
    if (const auto bom = QStringConverter::encodingForData(View(bytes))) {
        QStringDecoder decoder(*bom);
        return decoder.decode(View(bytes));
    }
    const auto name = DeclaredCharset(bytes);
    if (!name)
        return std::nullopt;
    QStringDecoder decoder(name->constData());
    // A charset name Qt does not know is treated as if none were declared.
    if (!decoder.isValid())
        return std::nullopt;
    return QString(decoder.decode(View(bytes)));
}

} // namespace

QString DecodeWindows1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // The byte has to be unsigned, or values from 0x80 up could be negative and miss the table.
    // 0x93 takes entry 19, U+201C, while 0xE9 lies outside the table and becomes U+00E9.
    for (unsigned char byte : bytes)
        text.append(byte >= 0x80 && byte < 0xA0 ? QChar(HighControls[byte - 0x80]) : QChar(byte));
    return text;
}

QString DecodeReportHtml(std::string_view bytes) {
    if (auto declared = DecodeDeclared(bytes))
        return *declared;
    // Stateless: a sequence cut off at the end is an error, not a pending state.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(View(bytes));
    if (!utf8.hasError())
        return text;
    return DecodeWindows1252(bytes);
}

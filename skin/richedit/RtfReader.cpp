/*
 * Reads RTF in one forward pass and builds paragraphs of runs from it. Run looks at the character
 * at m_pos: braces save and restore the group state, a backslash leads to ReadControl, and the
 * rest is text. Whatever becomes text ends in AppendText, which drops it in a skipped group and
 * otherwise adds it to the current run. There is no error result: unknown words, broken escapes
 * and unmatched braces are passed over and reading goes on. The colour table lies outside the
 * group state, so it outlasts the group that defined it.
 */
#include "skin/richedit/RtfReader.h"

#include <algorithm>
#include <array>

namespace {

// What ApplyWord does for a control word. Several names may share one value, as the skipped groups
// do with Destination.
enum class Word {
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    FontSize,
    Color,
    Plain,
    Paragraph,
    Char, // a character given by the table
    AlignLeft,
    AlignCenter,
    AlignRight,
    ParagraphDefaults,
    Unicode,
    UnicodeSkip,
    Red,
    Green,
    Blue,
    Binary,
    ColorTable,
    Destination, // a group whose text is not shown
};

// The name is written without its backslash and compared exactly, with case.
struct CWordEntry {
    std::string_view name;
    Word word;
    std::uint32_t codePoint = 0; // Char only
};

constexpr std::array Words = {
    CWordEntry{"b", Word::Bold},
    CWordEntry{"i", Word::Italic},
    CWordEntry{"ul", Word::Underline},
    CWordEntry{"ulnone", Word::UnderlineNone},
    CWordEntry{"fs", Word::FontSize},
    CWordEntry{"cf", Word::Color},
    CWordEntry{"plain", Word::Plain},
    CWordEntry{"par", Word::Paragraph},
    CWordEntry{"line", Word::Char, 0x2028},
    CWordEntry{"tab", Word::Char, '\t'},
    CWordEntry{"emdash", Word::Char, 0x2014},
    CWordEntry{"endash", Word::Char, 0x2013},
    CWordEntry{"bullet", Word::Char, 0x2022},
    CWordEntry{"lquote", Word::Char, 0x2018},
    CWordEntry{"rquote", Word::Char, 0x2019},
    CWordEntry{"ldblquote", Word::Char, 0x201C},
    CWordEntry{"rdblquote", Word::Char, 0x201D},
    CWordEntry{"ql", Word::AlignLeft},
    CWordEntry{"qc", Word::AlignCenter},
    CWordEntry{"qr", Word::AlignRight},
    CWordEntry{"pard", Word::ParagraphDefaults},
    CWordEntry{"u", Word::Unicode},
    CWordEntry{"uc", Word::UnicodeSkip},
    CWordEntry{"red", Word::Red},
    CWordEntry{"green", Word::Green},
    CWordEntry{"blue", Word::Blue},
    CWordEntry{"bin", Word::Binary},
    CWordEntry{"colortbl", Word::ColorTable},
    CWordEntry{"fonttbl", Word::Destination},
    CWordEntry{"stylesheet", Word::Destination},
    CWordEntry{"info", Word::Destination},
    CWordEntry{"pict", Word::Destination},
    CWordEntry{"object", Word::Destination},
    CWordEntry{"header", Word::Destination},
    CWordEntry{"footer", Word::Destination},
    CWordEntry{"filetbl", Word::Destination},
    CWordEntry{"listtable", Word::Destination},
    CWordEntry{"listoverridetable", Word::Destination},
    CWordEntry{"revtbl", Word::Destination},
    CWordEntry{"rsidtbl", Word::Destination},
};

// Deeper groups share the state of the deepest one kept; real texts nest a
// handful of levels.
constexpr std::size_t MaxDepth = 256;
// Longer words are read to their end but not looked up.
constexpr std::size_t MaxWordLength = 32;
constexpr int MaxHalfPoints = 3276; // the engine's largest size, 1638 points
// Put in for half of a surrogate pair that has no partner.
constexpr std::uint32_t Replacement = 0xFFFD;

// Windows-1252 at 0x80-0x9F; the rest of the code page is Latin-1.
constexpr std::array<std::uint16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Gives null for an unknown word. The pointer leads into the constant table, so it stays valid.
const CWordEntry* FindWord(std::string_view name) {
    const auto found = std::find_if(Words.begin(), Words.end(),
                                    [name](const CWordEntry& entry) { return entry.name == name; });
    return found == Words.end() ? nullptr : &*found;
}

// ASCII letters alone, whatever the locale; a byte from 0x80 up ends a control word.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexValue(char c) {
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Expects a code point up to 0x10FFFF and does not look for surrogates; AppendUnicode sorts those
// out before. U+2014 gives E2 80 94.
void EncodeUtf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The length of a well-formed UTF-8 sequence at the start of text, else 0.
std::size_t Utf8Length(std::string_view text) {
    // Needs a text that is not empty. Leads 0xC0 and 0xC1 could start only overlong forms and
    // those above 0xF4 only values past 0x10FFFF, so they fall to the last branch, as do stray
    // continuation bytes.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the input does not count as UTF-8.
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong means that a shorter form exists: E0 80 80 decodes to 0. Two-byte forms need no
    // test, as leads start at 0xC2.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    return overlong || surrogate || cp > 0x10FFFF ? 0 : length;
}

} // namespace

// Each call has a reader of its own, so no colours or formats pass from one text to the next.
CRtfDocument CRtfReader::Read(std::string_view rtf) {
    CRtfReader reader(rtf);
    reader.Run();
    return std::move(reader.m_document);
}

void CRtfReader::Run() {
    while (m_pos < m_in.size()) {
        const char c = m_in[m_pos];
        if (c == '{') {
            ++m_pos;
            OpenGroup();
        } else if (c == '}') {
            ++m_pos;
            CloseGroup();
        } else if (c == '\\') {
            ReadControl();
        } else if (c == ';' && State().colorTable) {
            // Inside the colour table a semicolon ends an entry; elsewhere it is plain text and
            // goes to the last branch.
            ++m_pos;
            AddColor();
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            // UTF-8 is tried first and the single byte is the fallback: C3 A9 is read as one
            // character, while E9 followed by a space is taken from Windows-1252. Both give
            // U+00E9.
            const std::size_t length = Utf8Length(m_in.substr(m_pos));
            if (length == 0) {
                AppendByte(static_cast<unsigned char>(c));
                ++m_pos;
            } else {
                AppendText(m_in.substr(m_pos, length));
                m_pos += length;
            }
        } else {
            // Raw line ends in RTF source only wrap the source, so they are dropped along with the
            // other control characters except tab.
            ++m_pos;
            if (c == '\t' || static_cast<unsigned char>(c) >= 0x20)
                AppendCodePoint(static_cast<unsigned char>(c));
        }
    }
    // Keeps a last paragraph that has no \par. When the text does end with \par, no empty
    // paragraph is added.
    if (!m_paragraph.runs.empty())
        EndParagraph();
}

// The new group starts with a copy of its parent's state, so formats are inherited and changes end
// with the group. Past MaxDepth only a counter grows.
void CRtfReader::OpenGroup() {
    if (m_states.size() >= MaxDepth)
        ++m_overflowDepth;
    else
        m_states.push_back(State());
    // Not inherited, unlike skip: a semicolon in a group nested in the colour table adds no entry.
    State().colorTable = false;
    m_groupStart = true;
}

// Counted groups close before stored ones, which keeps the braces paired. The bottom state stays
// even if there are too many closing braces, so State() has something to refer to.
void CRtfReader::CloseGroup() {
    m_groupStart = false;
    if (m_overflowDepth > 0)
        --m_overflowDepth;
    else if (m_states.size() > 1)
        m_states.pop_back();
}

void CRtfReader::ReadControl() {
    ++m_pos; // the backslash
    if (m_pos >= m_in.size())
        return;
    const char c = m_in[m_pos];
    if (IsLetter(c)) {
        ReadControlWord();
        return;
    }
    // A control symbol is one character long and, unlike a control word, takes no number or space
    // after it.
    ++m_pos;
    switch (c) {
    case '\\':
    case '{':
    case '}':
        AppendCodePoint(static_cast<unsigned char>(c));
        break;
    case '~':
        AppendCodePoint(0x00A0);
        break;
    case '_':
        AppendCodePoint(0x2011);
        break;
    // An escaped line end acts like \par. With "\r\n" the '\r' ends the paragraph and Run drops
    // the '\n', so only one paragraph ends.
    case '\r':
    case '\n':
        // EndParagraph does not look at skip itself, so it is tested here; for \par, ApplyWord
        // does that.
        if (!State().skip)
            EndParagraph();
        break;
    case '*':
        // {\* ...}: a destination a reader may ignore, and this one does.
        if (m_groupStart)
            State().skip = true;
        break;
    case '\'': {
        // -1 stands for both a character that is not hexadecimal and the end of the input.
        const int high = m_pos < m_in.size() ? HexValue(m_in[m_pos]) : -1;
        const int low = m_pos + 1 < m_in.size() ? HexValue(m_in[m_pos + 1]) : -1;
        if (high < 0 || low < 0) {
            // A broken escape takes the characters it would have used.
            for (int i = 0; i < 2 && m_pos < m_in.size() && m_in[m_pos] != '\\' &&
                            m_in[m_pos] != '{' && m_in[m_pos] != '}';
                 ++i)
                ++m_pos;
            break;
        }
        m_pos += 2;
        // \'93 gives 9 * 16 + 3 = 0x93, which AppendByte turns into U+201C.
        AppendByte(static_cast<unsigned char>(high * 16 + low));
        break;
    }
    default:
        break; // \- (optional hyphen) and unknown symbols show nothing
    }
}

// Splits a word into name, number and delimiter: "\fs24 Hi" gives "fs" and 24, and the text goes
// on at "Hi".
void CRtfReader::ReadControlWord() {
    const std::size_t start = m_pos;
    while (m_pos < m_in.size() && IsLetter(m_in[m_pos]))
        ++m_pos;
    const std::string_view word = m_in.substr(start, m_pos - start);
    bool negative = false;
    // A hyphen belongs to the word only if a digit follows: "\b-x" is bold on and then the text
    // "-x".
    if (m_pos + 1 < m_in.size() && m_in[m_pos] == '-' && IsDigit(m_in[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    bool hasValue = false;
    long long value = 0;
    while (m_pos < m_in.size() && IsDigit(m_in[m_pos])) {
        hasValue = true;
        // The cap keeps a long row of digits from overflowing.
        value = std::min(value * 10 + (m_in[m_pos] - '0'), 1LL << 31);
        ++m_pos;
    }
    // Just one space is the delimiter; a second one is text.
    if (m_pos < m_in.size() && m_in[m_pos] == ' ')
        ++m_pos;
    // Both limits fit into an int, so the cast below keeps the value.
    value = std::clamp(negative ? -value : value, -32768LL * 65536, 32767LL * 65536);
    if (word.size() <= MaxWordLength)
        ApplyWord(word, hasValue, static_cast<int>(value));
    m_groupStart = false;
}

void CRtfReader::ApplyWord(std::string_view name, bool hasValue, int value) {
    const CWordEntry* entry = FindWord(name);
    if (!entry)
        return;
    CState& state = State();
    CRtfCharFormat& format = state.format;
    // \b and \b1 switch on, \b0 switches off.
    const bool on = !hasValue || value != 0;
    // These words have to work in skipped groups too. The colour table is itself skipped, and the
    // bytes after \bin must be stepped over wherever they stand, or a brace among them would be
    // taken for a group.
    switch (entry->word) {
    case Word::Red:
        return SetColorPart(16, value);
    case Word::Green:
        return SetColorPart(8, value);
    case Word::Blue:
        return SetColorPart(0, value);
    case Word::Binary:
        return SkipBinary(value);
    default:
        break;
    }
    if (state.skip)
        return;
    switch (entry->word) {
    case Word::Bold:
        format.bold = on;
        break;
    case Word::Italic:
        format.italic = on;
        break;
    case Word::Underline:
        format.underline = on;
        break;
    case Word::UnderlineNone:
        format.underline = false;
        break;
    case Word::FontSize:
        // \fs without a number means 24 half-points, which is 12 points.
        format.halfPoints = hasValue ? std::clamp(value, 0, MaxHalfPoints) : 24;
        break;
    case Word::Color: {
        const auto index = static_cast<std::size_t>(value);
        // An index that is negative or past the table gives no colour, so the text keeps the
        // pane's.
        format.color = value >= 0 && index < m_colors.size() ? m_colors[index] : std::nullopt;
        break;
    }
    case Word::Plain:
        // Clears size and colour as well as the styles, but not the group's skip.
        format = {};
        break;
    case Word::Paragraph:
        EndParagraph();
        break;
    case Word::Char:
        AppendCodePoint(entry->codePoint);
        break;
    case Word::AlignLeft:
    case Word::ParagraphDefaults:
        m_align = RtfAlign::Left;
        break;
    case Word::AlignCenter:
        m_align = RtfAlign::Center;
        break;
    case Word::AlignRight:
        m_align = RtfAlign::Right;
        break;
    case Word::Unicode:
        if (!hasValue)
            break;
        AppendUnicode(value);
        SkipFallback();
        break;
    case Word::UnicodeSkip:
        state.unicodeSkip = std::clamp(value, 0, 8);
        break;
    case Word::ColorTable:
        // Two flags: skip keeps stray text of the table out of the document, colorTable lets
        // semicolons and colour parts count.
        state.colorTable = true;
        state.skip = true;
        break;
    case Word::Destination:
        state.skip = true;
        break;
    default:
        break;
    }
}

// Clears the eight bits before setting them, so a repeated word replaces the part:
// \red255\green128\blue0 gives 0xFF8000. Parts not named stay 0, and words outside the table are
// ignored.
void CRtfReader::SetColorPart(int shift, int value) {
    if (!State().colorTable)
        return;
    const auto part = static_cast<std::uint32_t>(std::clamp(value, 0, 255));
    m_pendingColor = (m_pendingColor.value_or(0) & ~(0xFFu << shift)) | (part << shift);
}

// An entry without parts is stored as no colour. In "{\colortbl;\red255;}" index 0 is empty and
// \cf1 gives 0xFF0000.
void CRtfReader::AddColor() {
    m_colors.push_back(m_pendingColor);
    m_pendingColor.reset();
}

// A negative count skips nothing, and one past the end stops at the end.
void CRtfReader::SkipBinary(int count) {
    const auto left = m_in.size() - m_pos;
    m_pos += std::min(left, static_cast<std::size_t>(std::max(count, 0)));
}

void CRtfReader::SkipFallback() {
    for (int skipped = 0; skipped < State().unicodeSkip && m_pos < m_in.size();) {
        const char c = m_in[m_pos];
        if (c == '{' || c == '}')
            return;
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        ++skipped;
        if (c != '\\') {
            ++m_pos;
        } else if (m_pos + 1 < m_in.size() && m_in[m_pos + 1] == '\'') {
            m_pos = std::min(m_pos + 4, m_in.size());
        } else if (m_pos + 1 < m_in.size() && IsLetter(m_in[m_pos + 1])) {
            ++m_pos;
            while (m_pos < m_in.size() &&
                   (IsLetter(m_in[m_pos]) || IsDigit(m_in[m_pos]) || m_in[m_pos] == '-'))
                ++m_pos;
            if (m_pos < m_in.size() && m_in[m_pos] == ' ')
                ++m_pos;
        } else {
            // A control symbol, backslash and character together; this also takes \{ without
            // ending the group.
            m_pos = std::min(m_pos + 2, m_in.size());
        }
    }
}

// RTF writes the number as a signed 16-bit value, so -10179 stands for 0xD83D. Followed by -8704,
// which is 0xDE00, it makes U+1F600. A high half waits in m_highSurrogate for its partner.
void CRtfReader::AppendUnicode(int value) {
    const auto unit = static_cast<std::uint16_t>(value < 0 ? value + 65536 : value);
    if (unit >= 0xDC00 && unit <= 0xDFFF && m_highSurrogate != 0) {
        const std::uint32_t cp = 0x10000 + ((m_highSurrogate - 0xD800u) << 10) + (unit - 0xDC00u);
        // Cleared before appending; AppendText would otherwise take it for a lone half and add a
        // replacement character.
        m_highSurrogate = 0;
        AppendCodePoint(cp);
        return;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        if (m_highSurrogate != 0) {
            // Two high halves in a row: the first can no longer be paired.
            m_highSurrogate = 0;
            AppendCodePoint(Replacement);
        }
        m_highSurrogate = unit;
        return;
    }
    // A low half without a high one before it is replaced as well.
    AppendCodePoint(unit >= 0xDC00 && unit <= 0xDFFF ? Replacement : unit);
}

// 0x80 to 0x9F go through the table; other bytes equal their code point.
void CRtfReader::AppendByte(unsigned char byte) {
    AppendCodePoint(byte >= 0x80 && byte <= 0x9F ? Cp1252High[byte - 0x80] : byte);
}

void CRtfReader::AppendCodePoint(std::uint32_t codePoint) {
    std::string utf8;
    EncodeUtf8(codePoint, utf8);
    AppendText(utf8);
}

void CRtfReader::AppendText(std::string_view utf8) {
    m_groupStart = false;
    if (State().skip)
        return;
    if (m_highSurrogate != 0) {
        // Cleared before the call below, which comes back into this method and would otherwise
        // never end.
        m_highSurrogate = 0; // a lone high half of a pair
        AppendCodePoint(Replacement);
    }
    auto& runs = m_paragraph.runs;
    // A new run starts only when the format differs, so text added piece by piece in one format
    // stays in one run.
    if (runs.empty() || !(runs.back().format == State().format))
        runs.push_back({std::string(), State().format});
    runs.back().text += utf8;
}

// The alignment is read when the paragraph ends, so the last \qc or \qr before \par decides for
// all of it, and it carries over to the next paragraph. A paragraph without runs is kept as an
// empty line.
void CRtfReader::EndParagraph() {
    m_paragraph.align = m_align;
    m_document.paragraphs.push_back(std::move(m_paragraph));
    m_paragraph = {};
}

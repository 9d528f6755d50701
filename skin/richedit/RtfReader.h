#pragma once

#include "skin/richedit/RtfDocument.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Reads the part of RTF that the skin's texts use: groups, paragraphs and
// line breaks, tabs, bold, italic, underline, font size, colours from the
// colour table, paragraph alignment, \'hh (Windows-1252) and \uN escapes,
// escaped braces and backslashes. Font tables, other destinations, {\* }
// groups and unknown control words are skipped. Malformed or truncated input
// gives what could be read; nothing recurses, so any nesting is safe.
class CRtfReader {
public:
    static CRtfDocument Read(std::string_view rtf);

private:
    struct CState {
        CRtfCharFormat format;
        bool skip = false; // inside a destination whose text is not shown
        bool colorTable = false;
        int unicodeSkip = 1; // \ucN: fallback characters after each \uN
    };

    explicit CRtfReader(std::string_view rtf) : m_in(rtf) {}

    void Run();
    void ReadControl();
    void ReadControlWord();
    void ApplyWord(std::string_view word, bool hasValue, int value);
    void SetColorPart(int shift, int value);
    void SkipBinary(int count);
    void OpenGroup();
    void CloseGroup();

    void AppendText(std::string_view utf8);
    void AppendCodePoint(std::uint32_t codePoint);
    void AppendByte(unsigned char byte);
    void AppendUnicode(int value);
    void SkipFallback();
    void EndParagraph();
    void AddColor();

    CState& State() { return m_states.back(); }

    std::string_view m_in;
    std::size_t m_pos = 0;
    std::vector<CState> m_states{CState{}};
    std::size_t m_overflowDepth = 0; // groups opened past the depth limit
    bool m_groupStart = false;       // no word or text yet in the newest group
    std::uint16_t m_highSurrogate = 0;
    RtfAlign m_align = RtfAlign::Left;
    std::vector<std::optional<std::uint32_t>> m_colors; // none: the automatic colour
    std::optional<std::uint32_t> m_pendingColor;
    CRtfParagraph m_paragraph;
    CRtfDocument m_document;
};

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the RTF reader makes of a text: paragraphs of runs, each run one piece
// of text in one character format. No Qt, so the reader runs anywhere.

struct CRtfCharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0;                 // \fs; 0 keeps the pane's size
    std::optional<std::uint32_t> color; // 0xRRGGBB from the colour table; none: the pane's
    friend bool operator==(const CRtfCharFormat&, const CRtfCharFormat&) = default;
};

enum class RtfAlign { Left, Center, Right };

struct CRtfRun {
    std::string text; // UTF-8; U+2028 for a line break inside the paragraph
    CRtfCharFormat format;
};

struct CRtfParagraph {
    RtfAlign align = RtfAlign::Left;
    std::vector<CRtfRun> runs;
};

struct CRtfDocument {
    std::vector<CRtfParagraph> paragraphs;

    // The text alone, paragraphs joined by "\n"; for tests and logs.
    std::string PlainText() const {
        std::string text;
        for (const auto& paragraph : paragraphs) {
            if (&paragraph != &paragraphs.front())
                text += '\n';
            for (const auto& run : paragraph.runs)
                text += run.text;
        }
        return text;
    }
};

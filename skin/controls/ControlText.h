#pragma once

#include "skin/controls/StyleFont.h"
#include "skin/image/Rect.h"

#include <string>

class QPainter;
class QRect;

namespace Controls {

// A control's caption with its font and colour.
class CControlText {
public:
    virtual ~CControlText() = default;

    // Classes re-place or repaint the control as the caption needs.
    virtual void SetText(const std::string& text) { m_text = text; }
    virtual std::string GetText() { return m_text; }

    CFontSlot& Look() { return m_look; }
    const CFontSlot& Look() const { return m_look; }

    // The caption as one line in the control's font (else the fallback);
    // (0, 0) for an empty caption.
    CSize MeasureText(const QFont& fallback) const;

    // One line, vertically centred, cut with an ellipsis at a word, aligned
    // left (0), centred (1) or right (2), in the pair's look when given,
    // else the control's own. Nothing for an empty caption.
    void DrawText(QPainter& painter, const QRect& rect, int align,
                  const CFontSlot* pair = nullptr) const;

protected:
    const std::string& Text() const { return m_text; }

private:
    CFontSlot m_look;
    std::string m_text;
};

} // namespace Controls

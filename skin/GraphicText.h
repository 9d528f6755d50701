#pragma once

#include "skin/GraphicFont.h"
#include "skin/GraphicRect.h"

#include <QColor>
#include <string>

class QPainter;

// A text of the skin drawn in its box: font, colour, alignment codes
// (horizontal 0 centre, 1 left, 2 right; vertical 0 centre, 1 top, 2 bottom)
// and a horizontal margin kept free on both sides.
class CGraphicText : public CGraphicRect {
public:
    CGraphicText() = default;
    ~CGraphicText() override = default;
    // Copies are values of their own: box, text, font (QFont shares its
    // data, so a font taken from another holder stays valid in both) and
    // every setting.
    CGraphicText(const CGraphicText&) = default;
    CGraphicText& operator=(const CGraphicText&) = default;

    // Overridden by the controls that must see every change of their text.
    virtual void SetText(const char* text) { m_text = text ? text : ""; }
    void SetText(const std::string& text) { SetText(text.c_str()); }
    const std::string& GetText() const { return m_text; }

    // The text in its own box.
    virtual void Draw(QPainter& painter) { DrawTextAt(m_x, m_y, painter); }
    // The text in the box moved to (x, y). A valid font stays set on the
    // painter; the pen is restored.
    void DrawTextAt(int x, int y, QPainter& painter) const;

    void CreateFont(const std::string& face, double size, const std::string& weight,
                    const std::string& style, QColor color);
    void SetFont(const CGraphicFont& font, QColor color);
    const CGraphicFont& GetFont() const { return m_font; }

    QColor GetTextColor() const { return m_color; }
    void SetTextColor(QColor color) { m_color = color; }
    int GetHAlign() const { return m_halign; }
    void SetHAlign(int halign) { m_halign = halign; }
    int GetVAlign() const { return m_valign; }
    void SetVAlign(int valign) { m_valign = valign; }
    int GetMargin() const { return m_margin; }
    void SetMargin(int margin) { m_margin = margin; }

private:
    std::string m_text;
    CGraphicFont m_font;
    QColor m_color = Qt::black;
    int m_halign = 0;
    int m_valign = 1;
    int m_margin = 0;
};

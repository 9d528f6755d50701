#pragma once

#include <QFont>
#include <optional>
#include <string>

// A font of the skin, described by face, point size, weight text ("bold",
// "600", ...) and style text ("italic", "oblique", ...). QFont shares its
// data, so a text that takes a font from another holder keeps it valid.
class CGraphicFont {
public:
    CGraphicFont() = default;
    CGraphicFont(const std::string& face, double size, const std::string& weight,
                 const std::string& style) {
        Create(face, size, weight, style);
    }

    void Create(const std::string& face, double size, const std::string& weight,
                const std::string& style);

    // Null when no font was made.
    const QFont* GetHandle() const { return m_font ? &*m_font : nullptr; }
    bool IsValid() const { return m_font.has_value(); }

private:
    std::optional<QFont> m_font;
};

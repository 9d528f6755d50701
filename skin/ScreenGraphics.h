#pragma once

#include "skin/GraphicImage.h"

#include <QIcon>
#include <string>

// The screen graphics of a skinned window: its background picture, drawn
// opaque, and its small (16 pixel) and big (32 pixel) window icons. The base
// of every screen graphics object. The object owns its picture and both
// icons; the window that reads it owns the object and deletes it through
// this base.
class CScreenGraphics : public CGraphicImage {
public:
    CScreenGraphics() { SetTransparent(false); }
    ~CScreenGraphics() override = default;
    // Never copied: a window's screen is read once for that window.
    CScreenGraphics(const CScreenGraphics&) = delete;
    CScreenGraphics& operator=(const CScreenGraphics&) = delete;

    // The icon file at that size in place of the icon held; a file that does
    // not load leaves none. Never throws.
    void LoadSmallIcon(const std::string& path);
    void LoadBigIcon(const std::string& path);

    // Null icons when the skin gave none.
    const QIcon& GetSmallIcon() const { return m_smallIcon; }
    const QIcon& GetBigIcon() const { return m_bigIcon; }

private:
    QIcon m_smallIcon;
    QIcon m_bigIcon;
};

/*
 * Loads a window's two icons from files, each call replacing the icon held at that size.
 */
#include "skin/ScreenGraphics.h"

#include "platform/ui/Icons.h"

void CScreenGraphics::LoadSmallIcon(const std::string& path) {
    m_smallIcon = Platform::LoadIconFile(path, Platform::SmallIconSize);
}

void CScreenGraphics::LoadBigIcon(const std::string& path) {
    m_bigIcon = Platform::LoadIconFile(path, Platform::BigIconSize);
}

/*
 * Holds the colours that the drawing code shares, so that a change here reaches the code that uses
 * the constant. The constants are inline, which lets many sources include the header and still
 * share one object for each colour. All are opaque, as none gives an alpha.
 */
#pragma once

#include <QColor>

// One palette for every window of the skin: a dark room, slate panels, a
// green felt, a leather rail and one gold accent.
namespace SkinGen::Palette {

inline const QColor RoomDark{12, 15, 20};
inline const QColor RoomLight{38, 46, 58};
inline const QColor Panel{27, 34, 43};
inline const QColor PanelHeader{35, 44, 56};
inline const QColor PanelBorder{58, 70, 86};
inline const QColor ListPanel{238, 241, 244};
// Dark text for the light list colours around it; Text further down is the light one for dark
// panels.
inline const QColor ListText{26, 34, 48};
inline const QColor ListHeader{214, 220, 228};
inline const QColor Text{238, 242, 246};
inline const QColor TextMuted{176, 186, 198};
inline const QColor Gold{226, 184, 87};
inline const QColor GoldDark{150, 112, 40};
inline const QColor FeltCentre{36, 118, 76};
inline const QColor FeltEdge{16, 72, 46};
inline const QColor RailDark{46, 28, 18};
inline const QColor RailLight{112, 72, 42};
inline const QColor PlateDark{24, 31, 40};
inline const QColor PlateLight{243, 236, 220};
inline const QColor PlateText{28, 24, 20};
// In the Top and Bottom pairs the top is the lighter shade.
inline const QColor ButtonTop{58, 80, 108};
inline const QColor ButtonBottom{36, 52, 74};
inline const QColor ButtonText{244, 246, 248};
inline const QColor ActionTop{236, 196, 104};
inline const QColor ActionBottom{196, 146, 52};
inline const QColor ActionText{30, 22, 8};
inline const QColor Disabled{74, 79, 87};
inline const QColor CardRed{190, 20, 32};
inline const QColor CardBlack{20, 22, 26};
inline const QColor CardFace{252, 251, 247};
inline const QColor Alert{176, 0, 0};
inline const QColor ChatDealer{240, 200, 100};
inline const QColor ChatNotice{140, 200, 255};

} // namespace SkinGen::Palette

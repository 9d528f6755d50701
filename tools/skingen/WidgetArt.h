#pragma once

#include <QImage>
#include <QSize>
#include <string>
#include <vector>

// The pictures of buttons, tabs, check boxes, fields and the table's
// player pieces, in the palette of the skin.
namespace SkinGen::WidgetArt {

enum class ButtonStyle { Slate, Gold, Tab };
enum class PlateKind { Active, Folded, OwnActive, OwnFolded };
enum class BarKind { Background, Running, Disconnected };

// Normal, hot, pressed (or selected) and disabled, in that order.
std::vector<QImage> ButtonFrames(QSize size, ButtonStyle style);
QImage CheckBox(int size);
QImage CheckMark(int size);
// Normal, focused and read-only.
std::vector<QImage> EditFrames(QSize size, bool light);
QImage SliderChannel(int width);
QImage SliderThumb(bool hot);
QImage Plate(PlateKind kind);
QImage TurnMark();
QImage TimeBar(BarKind kind);
QImage DealerButton();
QImage HintPill(QSize size);
QImage CaptionBar(QSize size, const std::string& text);
QImage Banner(QSize size, const std::string& text);

} // namespace SkinGen::WidgetArt

#pragma once

#include <QIcon>
#include <functional>

class QWidget;

// The two icons of a window: the big one of the task bar and the small one
// of the caption.
enum class IconSize { Big, Small };

// Sets one of the two; a null icon takes that size away. The window's Qt icon
// holds both, each at its own size.
void SetWindowIcon(QWidget& window, IconSize size, const QIcon& icon);
// What was set for that size; null when nothing was.
QIcon GetWindowIcon(const QWidget& window, IconSize size);

// The program's own icon, built into the program.
inline constexpr int ProgramIconId = 101;
// Icon resource id at the system's size for that kind (32 or 16 pixels);
// null when the program has no such icon.
QIcon LoadResourceIcon(int id, IconSize size);

// The skin's icon of that kind (CSkinResources::IconKind) at that size; null
// when the skin has none. Read from TheSkinResources unless a test has put a
// loader of its own in place (an empty loader restores the skin's).
QIcon LoadSkinIcon(int kind, IconSize size);
void SetSkinIconLoader(std::function<QIcon(int kind, IconSize size)> loader);

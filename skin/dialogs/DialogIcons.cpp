/*
 * Keeps a window's big and small icons in two dynamic properties and rebuilds its Qt icon from
 * both whenever one is set. Icons to set come from the built-in resources or from the skin, the
 * latter through a loader that can be replaced at run time.
 */
#include "skin/dialogs/DialogIcons.h"

#include "platform/ui/Icons.h"
#include "skin/SkinResources.h"

#include <QFile>
#include <QPixmap>
#include <QVariant>
#include <QWidget>

namespace {

const char* PropertyOf(IconSize size) {
    return size == IconSize::Big ? "dialogBigIcon" : "dialogSmallIcon";
}

int PixelsOf(IconSize size) {
    return size == IconSize::Big ? Platform::BigIconSize : Platform::SmallIconSize;
}

std::function<QIcon(int, IconSize)>& SkinIconLoader() {
    static std::function<QIcon(int, IconSize)> loader;
    return loader;
}

} // namespace

void SetWindowIcon(QWidget& window, IconSize size, const QIcon& icon) {
    // Stored before the loop, which reads both sizes back through GetWindowIcon; the size not
    // being set thus survives the rebuild.
    window.setProperty(PropertyOf(size), QVariant::fromValue(icon));
    QIcon both;
    for (IconSize each : {IconSize::Big, IconSize::Small}) {
        const QIcon part = GetWindowIcon(window, each);
        if (!part.isNull())
            both.addPixmap(part.pixmap(PixelsOf(each), PixelsOf(each)));
    }
    window.setWindowIcon(both);
}

QIcon GetWindowIcon(const QWidget& window, IconSize size) {
    // A property never set yields an invalid QVariant, which converts to a null icon.
    return window.property(PropertyOf(size)).value<QIcon>();
}

QIcon LoadResourceIcon(int id, IconSize size) {
    // For id 101 at the big size of 32 this gives ":/icons/101-32.png".
    const QString path = QString(":/icons/%1-%2.png").arg(id).arg(PixelsOf(size));
    if (!QFile::exists(path))
        return {};
    return QIcon(QPixmap(path));
}

QIcon LoadSkinIcon(int kind, IconSize size) {
    if (const auto& loader = SkinIconLoader())
        return loader(kind, size);
    return TheSkinResources.LoadSkinIcon(kind, size == IconSize::Small);
}

void SetSkinIconLoader(std::function<QIcon(int, IconSize)> loader) {
    SkinIconLoader() = std::move(loader);
}

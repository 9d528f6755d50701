#pragma once

#include "skin/dialogs/DialogIcons.h"

#include <QIcon>
#include <QWidget>

// Gives a dialog its big and small icons: from its screen graphics, from the
// skin, or the program's own icon where the skin has none. T is the dialog
// class (a QWidget); its window gets the icons. Holds only the icons it
// loaded itself; icons of a graphics object are set without being kept.
template <class T> class CPokerIconDlg {
public:
    // Big first, then small, as the window system takes them.
    void SetIcons(const QIcon& big, const QIcon& small) {
        SetWindowIcon(Window(), IconSize::Big, big);
        SetWindowIcon(Window(), IconSize::Small, small);
    }

    // The skin's icon of that kind (1: "CLIENT") at both sizes, each set when
    // the skin has it; when either is missing the program's icon stands in
    // for it.
    void LoadSkinIcons(int kind) {
        m_big = LoadSkinIcon(kind, IconSize::Big);
        if (!m_big.isNull())
            SetWindowIcon(Window(), IconSize::Big, m_big);
        m_small = LoadSkinIcon(kind, IconSize::Small);
        if (!m_small.isNull())
            SetWindowIcon(Window(), IconSize::Small, m_small);
        if (m_big.isNull() || m_small.isNull())
            LoadResourceIcons();
    }

    // The program's icon for each size not held yet; a size that does not
    // load keeps what the window shows.
    void LoadResourceIcons() {
        LoadResourceIcon(m_big, IconSize::Big);
        LoadResourceIcon(m_small, IconSize::Small);
    }

    void DestroyIcons() {
        m_big = QIcon();
        m_small = QIcon();
    }

    const QIcon& GetHeldBigIcon() const { return m_big; }
    const QIcon& GetHeldSmallIcon() const { return m_small; }

private:
    QWidget& Window() { return static_cast<T&>(*this); }

    void LoadResourceIcon(QIcon& held, IconSize size) {
        if (!held.isNull())
            return;
        held = ::LoadResourceIcon(ProgramIconId, size);
        if (!held.isNull())
            SetWindowIcon(Window(), size, held);
    }

    QIcon m_big;
    QIcon m_small;
};

/*
 * Plain stores for the display options; nothing is repainted or passed on here, so visible effects
 * belong in the overrides.
 */
#include "skin/dialogs/BasicChildWindow.h"

bool CBasicChildWindow::SetAnimation(bool on) {
    return m_animation = on;
}

bool CBasicChildWindow::SetSound(bool on) {
    return m_sound = on;
}

bool CBasicChildWindow::SetDisplayBetAmounts(bool on) {
    return m_displayBetAmounts = on;
}

bool CBasicChildWindow::SetMuckLosingHand(bool on) {
    return m_muckLosingHand = on;
}

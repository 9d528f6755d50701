/*
 * Divides a status bar into four child widgets, two for captions with icons and two for texts.
 * Attaching creates them; ApplySkin then lays them out, writes the captions and resets both states
 * to the unknown icon, so a state set earlier must be set again.
 */
#include "skin/graphic/GraphicStatusBarControl.h"

#include "platform/ui/Icons.h"
#include "skin/MeasureText.h"

CGraphicStatusBarControl::CGraphicStatusBarControl() {
    SetTrackHover(false);
    SetHeight(Height);
}

void CGraphicStatusBarControl::SetIcons(const QIcon& good, const QIcon& bad, const QIcon& unknown) {
    m_goodIcon = good;
    m_badIcon = bad;
    m_unknownIcon = unknown;
}

void CGraphicStatusBarControl::SetCaptions(const std::string& caption1,
                                           const std::string& caption2) {
    m_caption1 = caption1;
    m_caption2 = caption2;
}

void CGraphicStatusBarControl::OnAttached() {
    for (CStatusBarPart*& part : m_parts) {
        part = new CStatusBarPart(Window());
        part->show();
    }
}

void CGraphicStatusBarControl::ApplySkin() {
    CGraphicControlWindow::ApplySkin();
    UpdateParts();
    SetPartText(0, m_caption1.c_str());
    SetState1(0);
    SetPartText(2, m_caption2.c_str());
    SetState2(0);
}

void CGraphicStatusBarControl::UpdateParts() {
    if (!Window())
        return;
    const QFont* skinFont = GetFont().GetHandle();
    const QFont font = skinFont ? *skinFont : Window()->font();
    const auto width = [&font](const std::string& caption) {
        // Two icon widths beyond the caption leave room for the state icon.
        return Controls::MeasureText(font, caption).cx + 2 * Platform::SmallIconSize;
    };
    const int w1 = width(m_caption1);
    const int w2 = width(m_caption2);
    // The texts share what the captions leave: a width of 400 with captions of 80 and 100 gives
    // gaps of 110 and edges 80, 190, 290 and 400. Captions wider than the bar make the gap
    // negative, which the max below turns into an empty part.
    const int gap = (m_cx - w1 - w2) / 2;
    m_edges = {w1, w1 + gap, w1 + gap + w2, w1 + gap + w2 + gap};
    int left = 0;
    for (std::size_t i = 0; i < m_parts.size(); ++i) {
        m_parts[i]->setGeometry(left, 0, std::max(0, m_edges[i] - left), Window()->height());
        left = m_edges[i];
    }
}

void CGraphicStatusBarControl::SetState(int part, int state) {
    if (!Window())
        return;
    const QIcon& icon = state == 1 ? m_goodIcon : state == 2 ? m_badIcon : m_unknownIcon;
    Part(part).SetIcon(icon);
}

void CGraphicStatusBarControl::SetPartText(int part, const char* text) {
    if (!Window())
        return;
    Part(part).SetText(QString::fromUtf8(text ? text : ""));
}

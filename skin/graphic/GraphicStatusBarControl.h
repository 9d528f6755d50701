#pragma once

#include "skin/graphic/GraphicControlWindow.h"
#include "skin/graphic/StatusBarPart.h"

#include <QIcon>
#include <QStatusBar>
#include <array>
#include <string>

// The lobby's status bar, 24 pixels high: two groups of a caption with a
// state icon and a status text, in four parts (0 caption1, 1 text 1,
// 2 caption2, 3 text 2) laid out from the captions' widths.
class CGraphicStatusBarControl : public CGraphicControlWindow<QStatusBar> {
public:
    static constexpr int Height = 24;

    CGraphicStatusBarControl();

    // Its items are children of its own window: never copied.
    CGraphicStatusBarControl(const CGraphicStatusBarControl&) = delete;
    CGraphicStatusBarControl& operator=(const CGraphicStatusBarControl&) = delete;

    void SetIcons(const QIcon& good, const QIcon& bad, const QIcon& unknown);
    void SetCaptions(const std::string& caption1, const std::string& caption2);
    const QIcon& GetGoodIcon() const { return m_goodIcon; }
    const QIcon& GetBadIcon() const { return m_badIcon; }
    const QIcon& GetUnknownIcon() const { return m_unknownIcon; }
    const std::string& GetCaption1() const { return m_caption1; }
    const std::string& GetCaption2() const { return m_caption2; }

    // Part edges from the captions' widths and the box's width; again after
    // the window changes the width. Before the item is attached the parts,
    // states and texts are not there and these do nothing.
    void UpdateParts();
    // 1 good, 2 bad, anything else unknown.
    void SetState1(int state) { SetState(0, state); }
    void SetState2(int state) { SetState(2, state); }
    // The text and its tool tip.
    void SetText1(const char* text) { SetPartText(1, text); }
    void SetText2(const char* text) { SetPartText(3, text); }
    void SetText2(const std::string& text) { SetPartText(3, text.c_str()); }

    // The right edges of the four parts.
    const std::array<int, 4>& PartEdges() const { return m_edges; }
    CStatusBarPart& Part(int index) { return *m_parts[static_cast<std::size_t>(index)]; }

protected:
    void ApplySkin() override;
    void OnAttached() override;
    bool OnPaintEvent() override { return false; }

private:
    void SetState(int part, int state);
    void SetPartText(int part, const char* text);

    QIcon m_goodIcon;
    QIcon m_badIcon;
    QIcon m_unknownIcon;
    std::string m_caption1;
    std::string m_caption2;
    std::array<CStatusBarPart*, 4> m_parts{}; // children of the status bar
    std::array<int, 4> m_edges{};
};

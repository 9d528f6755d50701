#include "skin/controls/ControlBitmap.h"

#include "skin/controls/ControlsBackground.h"

namespace Controls {

CSize CControlBitmap::GetFrameSize() const {
    if (m_frames.GetRows() < 1 || m_frames.GetColumns() < 1)
        return {};
    // A strip that failed to open holds null frames; one that failed while
    // cutting holds an empty first frame.
    const CImage* first = m_frames.GetFrame(0, 0);
    return first ? first->GetSize() : CSize{};
}

void CControlBitmap::DrawBackground(IDrawContext& dc, const CPoint& origin,
                                    const CSize& size) const {
    if (m_background)
        m_background->DrawBackground(origin, CRect(0, 0, size.cx, size.cy), dc);
}

void CControlBitmap::DrawFrame(const CPoint& to, int column, int row, IDrawContext& dc,
                               std::uint8_t alpha) const {
    m_frames.DrawFrame(to, column, row, dc, alpha);
}

} // namespace Controls

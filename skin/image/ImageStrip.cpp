/*
 * Cuts one PNG into equal frames, each a CImage of its own, and draws them or finds their opaque
 * region by column and row. Load fills the list that the other methods read. Drawing and region
 * calls go through FindFrame, which turns the position into an index, while frame 0 gives the size
 * for all.
 */
#include "skin/image/ImageStrip.h"

#include "skin/image/DrawBitmap.h"
#include "skin/image/PngFile.h"

#include <stdexcept>

namespace Controls {

void CImageStrip::Load(const std::string& path, int rows, int columns) {
    Clear();
    if (rows < 1 || columns < 1)
        throw std::invalid_argument("CImageStrip::Load() needs at least one row and one column");
    m_rows = rows;
    m_columns = columns;
    // Done before the file is opened, so a failed open leaves the row and column counts set and
    // every frame null.
    m_frames.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));

    CPngFile png;
    png.Open(path);
    // The division drops the remainder: a picture 103 wide in 4 columns gives frames of 25, and
    // the last 3 pixels belong to none.
    const int frameWidth = png.GetWidth() / columns;
    const int frameHeight = png.GetHeight() / rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto& frame = m_frames[static_cast<std::size_t>(columns * r + c)];
            frame = std::make_unique<CImage>(true);
            frame->LoadFragment(png, {c * frameWidth, r * frameHeight, frameWidth, frameHeight});
        }
    }
}

void CImageStrip::Clear() {
    m_frames.clear();
    m_rows = 0;
    m_columns = 0;
}

// A strip whose file could not be opened holds null frames only.
const CImage& CImageStrip::FirstFrame() const {
    const CImage* first = m_frames.at(0).get();
    if (!first)
        throw std::out_of_range("CImageStrip: no frame loaded");
    return *first;
}

const CImage* CImageStrip::FindFrame(int column, int row) const {
    // Only the combined index is bounded above: in a strip of 4 columns and 2 rows, column 5 of
    // row 0 finds column 1 of row 1.
    const long long index = static_cast<long long>(m_columns) * row + column;
    if (column < 0 || row < 0 || index >= static_cast<long long>(m_frames.size()))
        return nullptr;
    return m_frames[static_cast<std::size_t>(index)].get();
}

bool CImageStrip::DrawFrame(const CPoint& to, int column, int row, IDrawContext& dc,
                            std::uint8_t alpha) const {
    const CImage* frame = FindFrame(column, row);
    if (!frame || !m_frames.front())
        return false;
    const CImage& first = *m_frames.front();
    return DrawBitmap(dc, to.x, to.y, frame, 0, 0, first.GetWidth(), first.GetHeight(),
                      frame->HasAlpha(), alpha);
}

std::optional<CRegionRects> CImageStrip::CreateFrameRegion(int column, int row) const {
    const CImage* frame = FindFrame(column, row);
    if (!frame)
        throw std::out_of_range("CImageStrip: no such frame");
    return frame->CreateRegion();
}

} // namespace Controls

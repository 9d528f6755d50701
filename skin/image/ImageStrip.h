#pragma once

#include "skin/image/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Controls {

// One PNG cut into rows x columns equal frames (the state pictures of a
// control, the table's cards and chips), row by row: the frame in column c
// of row r is element columns * r + c. Owns its frames.
class CImageStrip {
public:
    // Frames loaded before a failure stay; the failing frame is an empty
    // image and the frames after it are null.
    void Load(const std::string& path, int rows, int columns);
    void Clear();

    // Unchecked: the caller passes indices inside the strip.
    CImage* GetFrame(int column, int row) const {
        return m_frames[static_cast<std::size_t>(m_columns * row + column)].get();
    }
    // The size of frame 0; std::out_of_range when there is none.
    int GetFrameWidth() const { return FirstFrame().GetWidth(); }
    int GetFrameHeight() const { return FirstFrame().GetHeight(); }

    // The whole frame at the point; nothing for an index past the last frame.
    bool DrawFrame(const CPoint& to, int column, int row, IDrawContext& dc,
                   std::uint8_t alpha) const;
    // std::out_of_range for an index past the last frame.
    std::optional<CRegionRects> CreateFrameRegion(int column, int row) const;

    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }

private:
    const CImage& FirstFrame() const;
    const CImage* FindFrame(int column, int row) const;

    int m_rows = 0;
    int m_columns = 0;
    std::vector<std::unique_ptr<CImage>> m_frames;
};

} // namespace Controls

#pragma once

#include "tools/skingen/ScreenLayout.h"

#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace SkinGen {

// One picture a control names: the attribute that names it, its file in
// the screen's folder and how to paint it.
struct ControlPicture {
    std::string attribute;
    std::string file;
    std::function<QImage()> paint;
};

// The pictures of a "Resources.xml" control, one per state it shows.
std::vector<ControlPicture> PicturesOf(const ControlEntry& control);
// The frame strip of a res.xml node, or none for labels and links.
std::vector<ControlPicture> PicturesOf(const ResControl& control);
// The frame rows the controls cut a res.xml strip into.
int FrameRows(ResKind kind);

} // namespace SkinGen

#pragma once

#include <string>

namespace Res {
class CResProvider;
}

namespace Controls {

class CButtonControl;
class CCheckBoxControl;
class CEditControl;
class CHyperlinkControl;
class CImgLabelControl;
class CLabelControl;

// Fills the control from the skin node at the path and shows it: frames from
// the node's first file, the box from its first position, font and colour
// from its first style, the caption from its first text, switches from its
// first params. Whatever the provider, the records or the image reader raise
// passes through; the control is shown only when everything loaded.
void LoadControl(Res::CResProvider& provider, const std::string& path, CButtonControl& control);
void LoadControl(Res::CResProvider& provider, const std::string& path, CEditControl& control);
void LoadControl(Res::CResProvider& provider, const std::string& path, CLabelControl& control);
void LoadControl(Res::CResProvider& provider, const std::string& path, CHyperlinkControl& control);
void LoadControl(Res::CResProvider& provider, const std::string& path, CImgLabelControl& control);
void LoadControl(Res::CResProvider& provider, const std::string& path, CCheckBoxControl& control);

// Box, font and colour, and caption of a label or link; neither the loaded
// step nor showing.
void LoadTextControl(Res::CResProvider& provider, const std::string& path, CLabelControl& control);

} // namespace Controls

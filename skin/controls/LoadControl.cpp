/*
 * Fills each kind of control from the first records of its skin node, then finishes and shows it.
 * The order within each loader matters: frames, fonts and switches that decide a size or a row
 * count come before what depends on them. Nothing is rolled back when a step throws, so the
 * control keeps what was already loaded, but Finish is not reached and show is not called.
 */
#include "skin/controls/LoadControl.h"

#include "skin/controls/ButtonControl.h"
#include "skin/controls/CheckBoxControl.h"
#include "skin/controls/EditControl.h"
#include "skin/controls/HyperlinkControl.h"
#include "skin/controls/ImgLabelControl.h"
#include "skin/controls/LabelControl.h"
#include "skin/res/ResProvider.h"

namespace Controls {

namespace {

// Frame rows of each kind, one column.
constexpr int ButtonRows = 4;
constexpr int TransparentButtonRows = 3;
// CEditControl picks rows 0 to 2 by its state, so its strip needs all three.
constexpr int EditRows = 3;
constexpr int ImgLabelRows = 1;
constexpr int CheckBoxRows = 2;

const Res::CResNode& Node(Res::CResProvider& provider, const std::string& path) {
    return *provider.GetNode(path);
}

void LoadFrames(const Res::CResProvider& provider, const Res::CResNode& node,
                CControlBitmap& control, int rows) {
    // The file's src goes through the provider first, so the image is loaded from the resolved
    // path.
    control.Frames().Load(provider.ResolvePath(node.Files().First().src), rows, 1);
}

void LoadBox(const Res::CResNode& node, CControlPosition& control) {
    const Res::CResPos& pos = node.Positions().First();
    control.SetPosition(CPosition(pos.x, pos.y, pos.w, pos.h, pos.align, pos.valign));
}

void LoadStyle(const Res::CResNode& node, CControlText& control) {
    SetStyleFont(node.Styles().First(), control.Look());
}

void LoadText(const Res::CResNode& node, CControlText& control) {
    control.SetText(node.Texts().First().text);
}

// A switch of the node's first params; the fallback when it is not there.
bool ParamSwitch(const Res::CResNode& node, const std::string& key, bool fallback) {
    const Res::CResParams& params = node.Params().First();
    // Has is asked first, so a missing key gives the caller's fallback while a present one is read
    // even when it says false.
    return params.Has(key) ? params.GetBool(key) : fallback;
}

template <class TControl> void Finish(TControl& control) {
    // OnLoaded needs the finished control: the edit field, for one, computes its text margins from
    // the frame height and the loaded font.
    control.OnLoaded();
    control.show();
}

} // namespace

void LoadControl(Res::CResProvider& provider, const std::string& path, CButtonControl& control) {
    const Res::CResNode& node = Node(provider, path);
    // This switch must be read before the frames, because it decides whether the strip is cut into
    // three rows or four. A node without it counts as transparent and gets three.
    control.SetDisabledTransparent(ParamSwitch(node, "disabled-transparent", true));
    LoadFrames(provider, node, control,
               control.IsDisabledTransparent() ? TransparentButtonRows : ButtonRows);
    LoadBox(node, control);
    LoadStyle(node, control);
    LoadText(node, control);
    Finish(control);
}

void LoadControl(Res::CResProvider& provider, const std::string& path, CEditControl& control) {
    const Res::CResNode& node = Node(provider, path);
    // The field's size is its frame's, so the strip is loaded before the box is placed. No caption
    // is read, and whatever text the field holds stays.
    LoadFrames(provider, node, control, EditRows);
    LoadBox(node, control);
    LoadStyle(node, control);
    Finish(control);
}

void LoadTextControl(Res::CResProvider& provider, const std::string& path, CLabelControl& control) {
    const Res::CResNode& node = Node(provider, path);
    LoadBox(node, control);
    LoadStyle(node, control);
    LoadText(node, control);
}

// The switch is read after the box and the caption are placed, so it takes
// effect with the next caption.
void LoadControl(Res::CResProvider& provider, const std::string& path, CLabelControl& control) {
    LoadTextControl(provider, path, control);
    const Res::CResNode& node = Node(provider, path);
    // The control's present setting is the fallback, so a node without the switch leaves autosize
    // as the window set it.
    control.SetAutosize(ParamSwitch(node, "autosize", control.IsAutosize()));
    Finish(control);
}

void LoadControl(Res::CResProvider& provider, const std::string& path, CHyperlinkControl& control) {
    LoadTextControl(provider, path, control);
    const Res::CResNode& node = Node(provider, path);
    const auto& styles = node.Styles();
    // A link without a style named hover uses its first style for both looks, so its font and
    // colour do not change under the mouse.
    SetStyleFont(styles.Contains("hover") ? styles.Find("hover") : styles.First(),
                 control.HoverLook());
    Finish(control);
}

void LoadControl(Res::CResProvider& provider, const std::string& path, CImgLabelControl& control) {
    const Res::CResNode& node = Node(provider, path);
    // As with the edit field, the picture gives the size and so comes before the box.
    LoadFrames(provider, node, control, ImgLabelRows);
    LoadBox(node, control);
    LoadStyle(node, control);
    LoadText(node, control);
    Finish(control);
}

// The font comes before the box: the natural size is measured in it. The
// caption is the window's to set.
void LoadControl(Res::CResProvider& provider, const std::string& path, CCheckBoxControl& control) {
    const Res::CResNode& node = Node(provider, path);
    LoadFrames(provider, node, control, CheckBoxRows);
    LoadStyle(node, control);
    LoadBox(node, control);
    Finish(control);
}

} // namespace Controls

/*
 * Maps the controls of the two layout formats to the picture files they use and to the functions
 * that paint them. Nothing is painted here: a caller gets names and closures and runs paint when
 * it wants the image. A ControlEntry has a separate file per state, while a ResControl has one
 * strip with its states in rows, which FrameRows counts.
 */
#include "tools/skingen/ControlPictures.h"

#include "tools/skingen/ArtBasics.h"
#include "tools/skingen/SceneArt.h"
#include "tools/skingen/SkinFiles.h"
#include "tools/skingen/WidgetArt.h"

namespace SkinGen {

namespace {

using WidgetArt::ButtonStyle;

// Both arrays run in the frame order of WidgetArt::ButtonFrames, as one index picks the file
// suffix, the attribute and the frame.
const char* const States[] = {"", "hot", "pressed", "disabled"};
const char* const StateAttributes[] = {"img", "imghot", "imgselected", "imgdisabled"};

std::vector<ControlPicture> ButtonStates(QSize size, ButtonStyle style, bool action) {
    std::vector<ControlPicture> pictures;
    for (int i = 0; i < 4; ++i) {
        // Slate buttons of equal size name the same files, since only size and state go into the
        // name. Action files depend on the state alone.
        const std::string file =
            action ? SkinFiles::ActionImage(States[i]) : SkinFiles::ButtonImage(size, States[i]);
        // Captures copies, so the closure stays valid after the control and this loop are gone.
        pictures.push_back(
            {StateAttributes[i], file, [=] { return WidgetArt::ButtonFrames(size, style)[i]; }});
    }
    return pictures;
}

} // namespace

std::vector<ControlPicture> PicturesOf(const ControlEntry& control) {
    const QSize size = control.box.size();
    switch (control.kind) {
    case ControlKind::Button:
        return ButtonStates(size, ButtonStyle::Slate, false);
    case ControlKind::ActionButton:
        return ButtonStates(size, ButtonStyle::Gold, true);
    case ControlKind::Check:
        // The order matters: the preview takes entry 0 as the box and entry 1 as the mark, and
        // likewise the slider's channel and thumb.
        return {{"img", "check_box.png", [] { return WidgetArt::CheckBox(14); }},
                {"imgselected", "check_mark.png", [] { return WidgetArt::CheckMark(12); }}};
    case ControlKind::Edit:
        return {{"img", "chat_edit.png", [=] { return WidgetArt::EditFrames(size, false)[0]; }},
                {"imgdisabled", "chat_edit_disabled.png",
                 [=] { return WidgetArt::EditFrames(size, false)[2]; }}};
    case ControlKind::Slider:
        return {{"imgselected", "slider_channel.png",
                 [=] { return WidgetArt::SliderChannel(size.width() - 14); }},
                {"imgfocused", "slider_thumb.png", [] { return WidgetArt::SliderThumb(false); }},
                {"imghot", "slider_thumb_hot.png", [] { return WidgetArt::SliderThumb(true); }}};
    default:
        return {};
    }
}

// Must agree with the number of frames painted for the same kind below, because the preview
// divides the strip's height by it.
int FrameRows(ResKind kind) {
    switch (kind) {
    case ResKind::Button:
    case ResKind::Tab:
        return 4; // with "disabled-transparent" false: a disabled frame of its own
    case ResKind::Edit:
        return 3;
    case ResKind::Check:
        return 2;
    default:
        return 1;
    }
}

std::vector<ControlPicture> PicturesOf(const ResControl& control) {
    const QSize size = control.box.size();
    switch (control.kind) {
    case ResKind::Button:
    case ResKind::Tab: {
        const auto style = control.kind == ResKind::Tab ? ButtonStyle::Tab : ButtonStyle::Slate;
        return {
            {"", control.file, [=] { return Art::Strip(WidgetArt::ButtonFrames(size, style)); }}};
    }
    case ResKind::Edit:
        return {{"", control.file, [=] { return Art::Strip(WidgetArt::EditFrames(size, true)); }}};
    case ResKind::Check:
        // Row 0 is the empty box and row 1 the ticked one. The 12 pixel mark at (2, 2) is centred
        // in the 16 pixel box.
        return {{"", control.file, [] {
                     return Art::Strip({WidgetArt::CheckBox(16), [] {
                                            QImage box = WidgetArt::CheckBox(16);
                                            QPainter painter(&box);
                                            painter.drawImage(2, 2, WidgetArt::CheckMark(12));
                                            return box;
                                        }()});
                 }}};
    case ResKind::ImageLabel:
        return {{"", control.file, [=] { return WidgetArt::HintPill(size); }}};
    default:
        return {};
    }
}

} // namespace SkinGen

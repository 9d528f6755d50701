/*
 * Tells the nearest ancestor with a window core of a Qt slider's moves as scroll messages. Qt's
 * signals start each one: the action is mapped to a scroll code, the value is brought up to date,
 * then the message is dispatched. Ancestors without a core are passed over; if none has one,
 * nothing is sent.
 */
#include "skin/graphic/ScrollNotification.h"

#include "platform/ui/WindowCore.h"

#include <QAbstractSlider>
#include <optional>

namespace {

// Actions without a scroll code, such as SliderNoAction, give nullopt, and the caller then sends
// nothing at all.
std::optional<ScrollCode> CodeOf(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    default:
        return std::nullopt;
    }
}

void Tell(QAbstractSlider& control, ScrollCode code) {
    for (QWidget* window = control.parentWidget(); window; window = window->parentWidget()) {
        if (Platform::CWindowCore* core = Platform::CWindowCore::FromWidget(window)) {
            // Only the thumb codes carry a position, cut to 16 bits, so -1 would arrive as 65535;
            // the others carry 0.
            const bool thumb = code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
            const auto position = static_cast<std::uint16_t>(thumb ? control.sliderPosition() : 0);
            core->Dispatch(control.orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL,
                           Platform::MakeWParam(code, position),
                           reinterpret_cast<Platform::LPARAM>(&control));
            return;
        }
    }
}

} // namespace

// Call it once per control: a second call connects again, and each move would be told twice.
void ForwardScrollActions(QAbstractSlider& control) {
    QObject::connect(&control, &QAbstractSlider::actionTriggered, &control, [&control](int action) {
        const std::optional<ScrollCode> code = CodeOf(action);
        if (!code)
            return;
        // The window reads the new position, as the system's control has
        // moved before it tells.
        control.setValue(control.sliderPosition());
        Tell(control, *code);
        // A drag is still going on after a thumb step; its end is sent by the release handler
        // below.
        if (*code != SB_THUMBTRACK)
            Tell(control, SB_ENDSCROLL);
    });
    QObject::connect(&control, &QAbstractSlider::sliderReleased, &control, [&control] {
        Tell(control, SB_THUMBPOSITION);
        Tell(control, SB_ENDSCROLL);
    });
}

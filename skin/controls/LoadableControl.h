#pragma once

namespace Controls {

// What a control does once it has been filled from its skin node, just
// before it is shown.
class CLoadableControl {
public:
    virtual ~CLoadableControl() = default;
    virtual void OnLoaded() {}
};

} // namespace Controls

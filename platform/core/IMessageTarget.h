#pragma once

#include "platform/core/WindowMessages.h"

namespace Platform {

// What a window gives the message facility: one entry point, called on the
// thread that registered the window, for every message posted or sent to it.
class IMessageTarget {
public:
    virtual LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~IMessageTarget() = default;
};

} // namespace Platform

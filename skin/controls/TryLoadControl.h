#pragma once

#include "skin/controls/LoadControl.h"

#include <string>

// Loads an optional control: false on any failure, and the control stays
// hidden, so that a window carries on without a control its skin lacks.
template <class TControl>
bool TryLoadControl(Res::CResProvider& provider, const std::string& path, TControl& control) {
    try {
        Controls::LoadControl(provider, path, control);
        return true;
    } catch (...) {
        // The document access raises CComError, which is no std::exception.
        return false;
    }
}

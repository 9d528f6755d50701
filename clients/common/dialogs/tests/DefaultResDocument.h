#pragma once

#include "skin/res/ResProvider.h"

#include <stdexcept>
#include <string>

// Loads the default skin's res.xml into the process's one provider, whose
// document is made once per run by whichever suite of the program comes
// first.
inline void LoadDefaultResDocument() {
    static const bool made = [] {
        try {
            TheResProvider.Initialize();
        } catch (const std::exception&) {
            // Another suite made it.
        }
        return true;
    }();
    (void)made;
    TheResProvider.Load(std::string(SKIN_SOURCE_DIR) + "res.xml");
}

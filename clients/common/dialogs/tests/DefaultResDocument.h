#pragma once

#include "skin/res/ResProvider.h"

#include <string>

// Loads the default skin's res.xml into the process's one provider, whose
// document is made once for every suite of the program.
inline void LoadDefaultResDocument() {
    static const bool made = (TheResProvider.Initialize(), true);
    (void)made;
    TheResProvider.Load(std::string(SKIN_SOURCE_DIR) + "res.xml");
}

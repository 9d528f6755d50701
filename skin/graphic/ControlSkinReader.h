#pragma once

#include "skin/SkinResources.h"

#include <string>

class CGraphicControl;
class CGraphicControlOwner;
class CGraphicListViewControl;
class CGraphicStatusBarControl;

// The readers of a skinned control's entry in "Resources.xml": the element
// named `element` in the `controls` of the screen named `screen`, found in
// the current skin (inSkin: the lobby, cashier, tournament lobby and table
// screens) or under the document element (the about box, the skinned
// message box). They fill what the skin supplies and leave the rest as it
// was; the owner is set first and stays set whatever fails. Every failure
// is the skin read error. Reading a description again gives what the first
// read gave: each picture is freed before its new file is loaded.
void ReadControlSkin(const CSkinResources& skin, const std::string& screen, bool inSkin,
                     const std::string& element, CGraphicControl& control,
                     CGraphicControlOwner* owner);

// The common read, then the list's sort icons "iconsortasc" and
// "iconsortdesc" (16 pixels; a file that does not load gives none) from the
// common, the skin's (inSkin), the screen's and `controls`' icon folders.
void ReadListViewSkin(const CSkinResources& skin, const std::string& screen, bool inSkin,
                      const std::string& element, CGraphicListViewControl& list,
                      CGraphicControlOwner* owner);
// The common read, then the status bar's `panel` captions ("caption1",
// "caption2") and `icon` state icons ("good", "bad", "unknown"), from the
// icon folders as for lists and the element's own `resource` of type "icon".
// Types compare exactly; a later entry of a type replaces an earlier one.
void ReadStatusBarSkin(const CSkinResources& skin, const std::string& screen, bool inSkin,
                       const std::string& element, CGraphicStatusBarControl& statusBar,
                       CGraphicControlOwner* owner);

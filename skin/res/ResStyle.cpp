/*
 * Reads a style over a copy of its base. The copy must come first, or it would overwrite what the
 * element declares.
 */
#include "skin/res/ResStyle.h"

#include "skin/res/ElementReaders.h"
#include "skin/res/ResException.h"
#include "skin/res/ResTexts.h"

namespace Res {

void CResStyle::Parse(pugi::xml_node element, const CResStyle* base) {
    if (!element)
        throw InternalCheckError("pNode is NULL", __LINE__);
    if (base)
        *this = *base;
    ReadElementName(element, name);
    ReadAttribute(element, "font-name", fontName);
    ReadIntAttribute(element, "font-size", fontSize);
    ReadAttribute(element, "font-weight", fontWeight);
    ReadAttribute(element, "font-style", fontStyle);
    // Assigned whether or not the attribute exists, which replaces the colour copied from the
    // base.
    color = ParseColor(AttributeOrEmpty(element, "color"));
}

} // namespace Res

/*
 * Reads a text element's name, alignment and content; it takes no base, so nothing is inherited
 * from a parent node.
 */
#include "skin/res/ResText.h"

#include "skin/res/ElementReaders.h"
#include "skin/res/ResException.h"
#include "skin/res/ResTexts.h"

namespace Res {

void CResText::Parse(pugi::xml_node element) {
    if (!element)
        throw InternalCheckError("pNode is NULL", __LINE__);
    ReadElementName(element, name);
    align = ParseAlign(AttributeOrEmpty(element, "align"));
    text = ElementText(element);
}

} // namespace Res

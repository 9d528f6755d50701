/*
 * Fills a def record from its element, refusing a null handle before the name, text and index are
 * read.
 */
#include "skin/res/ResDef.h"

#include "skin/res/ElementReaders.h"
#include "skin/res/ResException.h"

namespace Res {

void CResDef::Parse(pugi::xml_node element) {
    if (!element)
        throw InternalCheckError("pNode is NULL", __LINE__);
    ReadElementName(element, name);
    ReadAttribute(element, "text", text);
    ReadIntAttribute(element, "index", index);
}

} // namespace Res

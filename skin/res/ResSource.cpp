/*
 * Reads the name and src shared by file and path elements; a missing src is an error.
 */
#include "skin/res/ResSource.h"

#include "skin/res/ElementReaders.h"
#include "skin/res/ResException.h"
#include "skin/res/ResTexts.h"

namespace Res {

void CResSource::ParseSource(pugi::xml_node element, const CResSource* base, const char* tag) {
    if (!element)
        throw InternalCheckError("pNode is NULL", __LINE__);
    ReadElementName(element, name);
    if (!ReadAttribute(element, "src", src))
        throw CResException(std::string("Attribute 'src' could not be found in '") + tag + "' tag");
    // A base src "img" and a src "group.png" give "img/group.png".
    if (AttributeOrEmpty(element, "absolute") != "true" && base)
        src = JoinPath(base->src, src);
}

} // namespace Res

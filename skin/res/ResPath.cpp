/*
 * Reads a path element through the shared source parsing, supplying "path" for its error text.
 */
#include "skin/res/ResPath.h"

namespace Res {

void CResPath::Parse(pugi::xml_node element, const CResPath* base) {
    ParseSource(element, base, "path");
}

} // namespace Res

/*
 * Reads a file element through the shared source parsing, supplying "file" for its error text.
 */
#include "skin/res/ResFile.h"

namespace Res {

void CResFile::Parse(pugi::xml_node element, const CResPath* base) {
    ParseSource(element, base, "file");
}

} // namespace Res

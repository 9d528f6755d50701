#include "skin/res/ResPos.h"

#include "skin/res/ElementReaders.h"
#include "skin/res/ResException.h"
#include "skin/res/ResTexts.h"

namespace Res {

void CResPos::Parse(pugi::xml_node element, const CResPos* base) {
    if (!element)
        throw InternalCheckError("pNode is NULL", __LINE__);
    ReadElementName(element, name);
    ReadIntAttribute(element, "x", x);
    ReadIntAttribute(element, "y", y);
    ReadIntAttribute(element, "w", w);
    ReadIntAttribute(element, "h", h);
    align = ParseAlign(AttributeOrEmpty(element, "align"));
    valign = ParseVAlign(AttributeOrEmpty(element, "valign"));
    if (AttributeOrEmpty(element, "absolute") != "true" && base) {
        // Wrapping, not overflowing, for boxes no skin would give.
        x = static_cast<std::int32_t>(static_cast<std::uint32_t>(x) +
                                      static_cast<std::uint32_t>(base->x));
        y = static_cast<std::int32_t>(static_cast<std::uint32_t>(y) +
                                      static_cast<std::uint32_t>(base->y));
    }
}

} // namespace Res

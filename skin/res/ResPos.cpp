/*
 * Reads a box and moves its corner by that of the base box. Size and alignment come from the
 * element alone.
 */
#include "skin/res/ResPos.h"

#include "skin/res/ElementReaders.h"
#include "skin/res/ResException.h"
#include "skin/res/ResTexts.h"

namespace Res {

namespace {

// Wrapping as 32-bit arithmetic does, rather than overflowing, for offsets
// no skin would give.
std::int32_t Offset(std::int32_t value, std::int32_t base) {
    // Unsigned addition wraps where signed overflow would be undefined.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                     static_cast<std::uint32_t>(base));
}

} // namespace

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
    // With a base at 5,6, an element at 10,-2 ends up at 15,4; with "absolute" set to "true" it
    // stays at 10,-2.
    if (AttributeOrEmpty(element, "absolute") != "true" && base) {
        x = Offset(x, base->x);
        y = Offset(y, base->y);
    }
}

} // namespace Res

#pragma once

#include "skin/res/ResPath.h"

namespace Res {

// An image file of a node ("file" element), relative to the parent's path.
class CResFile : public CResSource {
public:
    void Parse(pugi::xml_node element, const CResPath* base);
};

} // namespace Res

#pragma once

#include "skin/res/ResSource.h"

namespace Res {

// The base folder of a node's descendants' files ("path" element).
class CResPath : public CResSource {
public:
    void Parse(pugi::xml_node element, const CResPath* base);
};

} // namespace Res

/*
 * Builds the exception for a failed internal check and returns it, leaving the throw to the
 * caller.
 */
#include "skin/res/ResException.h"

namespace Res {

CResException InternalCheckError(const std::string& check, int line) {
    return CResException(check + " [.\\resources:" + std::to_string(line) + "]");
}

} // namespace Res

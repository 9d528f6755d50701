/*
 * Renders an animation step as one line of text, showing the type by its converter key while the
 * action stays numeric.
 */
#include "protocol/AnimationEvent.h"

#include "protocol/RecordText.h"
#include "protocol/TextConverter.h"

namespace Poker {

std::string CAnimationEvent::ToString() const {
    return "CAnimationEvent( type=" + TheAnimationTypeConverter.GetByValue(type).key +
           ", action=" + std::to_string(action) + ", funds=" + TheSerializer<int>.Print(funds) +
           ", seatIdx=" + UnsignedText(seatIdx) + " )";
}

} // namespace Poker

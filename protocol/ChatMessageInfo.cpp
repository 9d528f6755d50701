/*
 * Renders a chat line as one line of text, with the creation time and message inserted exactly as
 * stored.
 */
#include "protocol/ChatMessageInfo.h"

namespace Poker {

std::string CChatMessageInfo::ToString() const {
    return "CChatMessageInfo( level=" + std::to_string(level) + ", creationTime=" + creationTime +
           ", authorId=" + std::to_string(authorId) + ", author=" + author +
           ", message=" + message + ")";
}

} // namespace Poker

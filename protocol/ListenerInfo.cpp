/*
 * Turns a listener record into one line of text, with 1 shown as SSL or XML and other codes as
 * Simple or Binary.
 */
#include "protocol/ListenerInfo.h"

#include "protocol/RecordText.h"

namespace Poker {

std::string CListenerInfo::ToString() const {
    return "CListenerInfo( name=" + name + ", channel=" + channel +
           ", socket=" + (socket == 1 ? "SSL" : "Simple") +
           ", protocol=" + (protocol == 1 ? "XML" : "Binary") + ", port=" + UnsignedText(port) +
           ", cert-file=" + certFile + " )";
}

} // namespace Poker

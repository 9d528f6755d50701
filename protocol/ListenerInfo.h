/*
 * Holds one listener record and lists its fields in wire order for whatever visitor is passed in.
 */
#pragma once

#include "protocol/Serializer.h"
#include "protocol/WireRecord.h"

#include <string>

namespace Poker {

// A game server's listening endpoint.
class CListenerInfo : public CWireRecord<CListenerInfo> {
public:
    static constexpr const char* ListTypeName = "CListenerInfo";

    std::string name;
    std::string channel;
    int socket = 1;   // 1 SSL, anything else a plain socket
    int protocol = 0; // 1 XML, anything else binary
    int port = 0;
    std::string certFile;

    std::string ToString() const override;

    // Self may be const or not, so one list can serve reading and writing. Reordering the visits
    // changes the wire format.
    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheSerializer<std::string>, self.name);
        visit(TheSerializer<std::string>, self.channel);
        // Kept as an int but serialized as a char, so a code has to fit in one.
        visit(TheAsSerializer<int, char>, self.socket);
        visit(TheAsSerializer<int, char>, self.protocol);
        visit(TheSerializer<int>, self.port);
        visit(TheSerializer<std::string>, self.certFile);
    }
};

} // namespace Poker

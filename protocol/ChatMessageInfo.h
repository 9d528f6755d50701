/*
 * Holds one chat line and lists its fields once, in wire order, for the record base to work from.
 * The creation time stays text and is not parsed here.
 */
#pragma once

#include "protocol/Serializer.h"
#include "protocol/WireRecord.h"

#include <string>

namespace Poker {

// One chat line.
class CChatMessageInfo : public CWireRecord<CChatMessageInfo> {
public:
    // Spelled differently from the class name, so it can't be derived from it.
    static constexpr const char* ListTypeName = "CChatMessagesInfo";

    int level = 0;
    std::string creationTime;
    int authorId = 0;
    std::string author;
    std::string message;

    std::string ToString() const override;

    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheSerializer<int>, self.level);
        visit(TheSerializer<std::string>, self.creationTime);
        visit(TheSerializer<int>, self.authorId);
        visit(TheSerializer<std::string>, self.author);
        visit(TheSerializer<std::string>, self.message);
    }
};

} // namespace Poker

/*
 * Builds the messages that the game and lobby services queue for their clients. Each function lets
 * the CMessageBuilder make a message from the plain fields and the request id, then fills in
 * records and lists through SetRecord and SetList. Messages that answer no request carry the id 0.
 */
#include "tools/testserver/demo/GameMessages.h"

#include "protocol/ChatMessageInfo.h"
#include "protocol/Message.h"
#include "tools/testserver/MessageBuilder.h"

#include <sstream>

namespace TestServer::GameMessages {

namespace {

// Through the wire form, which also marks the field as set.
template <class R> void SetRecord(Poker::CMessage& message, const char* field, const R& record) {
    // Save writes the record as a stream and the field's Load reads it back, so R has to be the
    // record type the named field expects.
    std::ostringstream out;
    record.Save(out);
    std::istringstream in(out.str());
    message.Field(field).Load(in);
}

template <class R>
void SetList(Poker::CMessage& message, const char* field, const std::vector<R>& records) {
    auto& list = message.List<R>(field);
    // Whatever the builder left in the list is dropped first, so the message ends up with exactly
    // the given records.
    list.Elements().clear();
    for (const R& record : records)
        list.Add(record);
}

} // namespace

std::unique_ptr<Poker::CMessage> Result(const CMessageBuilder& builder, std::uint32_t requestId,
                                        int code, const std::string& text) {
    return builder.Build({"Result", {{"resultCode", code}, {"text", text}}}, requestId);
}

std::unique_ptr<Poker::CMessage> GameState(const CMessageBuilder& builder,
                                           const Poker::CClientGameState& state,
                                           const std::vector<Poker::CAnimationEvent>& events) {
    auto message = builder.Build({"GameState"}, 0);
    SetRecord(*message, "gameState", state);
    SetList(*message, "events", events);
    return message;
}

std::unique_ptr<Poker::CMessage> Chat(const CMessageBuilder& builder, int tableId, int authorId,
                                      const std::string& author, const std::string& text) {
    auto message = builder.Build({"Chat", {{"tableId", tableId}}}, 0);
    // The message carries a list of lines, so a single line goes in as a list of one.
    Poker::CChatMessageInfo line;
    line.authorId = authorId;
    line.author = author;
    line.message = text;
    SetList(*message, "chatMessage", std::vector<Poker::CChatMessageInfo>{line});
    return message;
}

std::unique_ptr<Poker::CMessage> TableState(const CMessageBuilder& builder, std::uint32_t requestId,
                                            int tableId,
                                            const std::vector<Poker::CTablePlayerInfo>& seats) {
    auto message = builder.Build({"TableState", {{"tableId", tableId}}}, requestId);
    SetList(*message, "seats", seats);
    // The wait list is always sent empty, whichever table was asked for.
    SetList(*message, "waitList", std::vector<Poker::CTablePlayerInfo>{});
    return message;
}

} // namespace TestServer::GameMessages

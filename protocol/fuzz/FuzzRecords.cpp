// Feeds arbitrary bytes to every record kind, carried in a message as one
// record and as a list: the first byte picks the kind and the form, the rest
// is the message after its type id. Every input must end in a message or in
// a stream or length error, and a message must write what it read in a form
// that reads back to the same bytes.
#include "protocol/AnimationEvent.h"
#include "protocol/ByteInStream.h"
#include "protocol/ByteOutStream.h"
#include "protocol/ChatMessageInfo.h"
#include "protocol/ClientGameState.h"
#include "protocol/GameInfo.h"
#include "protocol/ListenerInfo.h"
#include "protocol/MessageFactory.h"
#include "protocol/ParticipationInfo.h"
#include "protocol/PlayerInTournamentInfo.h"
#include "protocol/PlayerInfo.h"
#include "protocol/ServerInfo.h"
#include "protocol/TableEvent.h"
#include "protocol/TableInfo.h"
#include "protocol/TablePlayerInfo.h"
#include "protocol/TextConverter.h"
#include "protocol/TournamentInfoEx.h"

#include <cstddef>
#include <cstdint>
#include <ios>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace Poker;

// A field of any holder class, whatever names the record has.
template <class H> class CHolderDescriptor : public CHolderMaker<H> {
public:
    using CHolderMaker<H>::CHolderMaker;
    const char* TypeName() const override { return "record"; }
};

template <class R> void RegisterKind(CMessageFactory& factory, int& typeId) {
    const auto add = [&](auto* descriptor) {
        CMessageType::Fields fields;
        fields.emplace_back(descriptor);
        factory.Register(
            std::make_unique<CMessageType>(typeId, std::to_string(typeId), std::move(fields)));
        ++typeId;
    };
    add(new CHolderDescriptor<CSelfHolder<R>>("record"));
    add(new CHolderDescriptor<CVecHolder<R>>("records"));
}

template <class... R> int RegisterKinds(CMessageFactory& factory) {
    int typeId = 0;
    (RegisterKind<R>(factory, typeId), ...);
    return typeId;
}

struct Fixture {
    CMessageFactory factory;
    int typeCount = 0;
    Fixture() {
        InitTextConverters();
        typeCount = RegisterKinds<CTableInfoState, CTableInfoPermanent, CTableInfo, CTournamentInfo,
                                  CTournamentInfoEx, CPlayerInTournamentInfo, CParticipationInfo,
                                  CPlayerInfo, CTablePlayerInfo, CServerInfo, CTableEvent,
                                  CChatMessageInfo, CGameInfo, CListenerInfo, CClientGameState,
                                  CClientSeat, CDesk, CAnimationEvent>(factory);
    }
};

std::string Saved(const CMessage& message) {
    CByteOutStream out;
    message.Save(out);
    if (out.size() != message.Size())
        __builtin_trap();
    return out.bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Fixture fixture;
    if (size == 0)
        return 0;
    const int typeId = data[0] % fixture.typeCount;
    std::string frame = {static_cast<char>(typeId), 0};
    frame.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        CByteInStream in(frame.data(), frame.size());
        const auto message = fixture.factory.RestoreFromStream(nullptr, in);
        (void)message->ToString();
        const std::string wire = Saved(*message);
        if (Saved(*message->Clone()) != wire)
            __builtin_trap();
    } catch (const std::ios_base::failure&) {
    } catch (const std::length_error&) {
    }
    return 0;
}

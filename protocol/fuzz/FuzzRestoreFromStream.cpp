// Feeds arbitrary bytes to the frame decoder: every input must end in a
// message or in one of the decoder's own exceptions, never in a crash.
#include "protocol/ByteInStream.h"
#include "protocol/MessageFactory.h"
#include "protocol/tests/TestMessages.h"

#include <cstddef>
#include <cstdint>
#include <ios>
#include <stdexcept>

namespace {

const CMessageFactory& Factory() {
    static CMessageFactory factory;
    static const bool registered = (RegisterTestTypes(factory), true);
    (void)registered;
    return factory;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Poker::CByteInStream in(reinterpret_cast<const char*>(data), size);
        auto message = Factory().RestoreFromStream(nullptr, in);
        (void)message->ToString();
        (void)message->Clone();
    } catch (const std::ios_base::failure&) {
    } catch (const std::logic_error&) {
    }
    return 0;
}

// Feeds arbitrary bytes to the frame decoder with the whole catalogue: every
// input must end in a message or in one of the decoder's own exceptions,
// never in a crash, a leak or a read past the buffer.
#include "protocol/ByteInStream.h"
#include "protocol/ByteOutStream.h"
#include "protocol/MessageFactory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ios>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Poker::CByteInStream in(reinterpret_cast<const char*>(data), size);
        auto message = TheMessageFactory.RestoreFromStream(nullptr, in);
        (void)message->ToString();
        Poker::CByteOutStream out;
        message->Save(out);
        if (out.size() != message->Size())
            std::abort();
        (void)message->Clone();
    } catch (const std::ios_base::failure&) {
    } catch (const std::logic_error&) {
    }
    return 0;
}

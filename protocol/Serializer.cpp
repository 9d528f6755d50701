#include "protocol/Serializer.h"

#include <algorithm>

namespace Poker {

void CSerializer<std::string>::Save(std::ostream& os, const std::string& value) const {
    const auto count =
        static_cast<std::uint16_t>(std::min<std::size_t>(value.size(), MaxWireStringLength));
    detail::WriteLittleEndian(os, count);
    detail::WriteBytes(os, value.data(), count);
}

// The value is the text up to its first zero byte; the bytes after it are
// consumed and dropped. A count above the limit consumes only the limit.
void CSerializer<std::string>::Load(std::istream& is, std::string& value) const {
    const std::uint32_t count =
        std::min<std::uint32_t>(detail::ReadLittleEndian<std::uint16_t>(is), MaxWireStringLength);
    value.resize(count);
    value.resize(detail::ReadBytes(is, value.data(), count));
    value.resize(std::strlen(value.c_str()));
}

} // namespace Poker

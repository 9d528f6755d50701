#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Poker {

// Every protocol record, field holder and message implements this; it is the
// only way protocol bytes are produced or consumed.
class ISerializable {
public:
    virtual void Save(std::ostream& os) const = 0;
    virtual void Load(std::istream& is) = 0;
    virtual std::uint32_t Size() const = 0;
    virtual std::string ToString() const = 0;
    virtual ~ISerializable() = default;
};

} // namespace Poker

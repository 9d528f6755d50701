#pragma once

#include <cstdint>
#include <map>
#include <pugixml.hpp>
#include <string>

namespace Res {

// Free parameters of a window: every attribute of a "params" element, "name"
// included. An absent key raises "Attribute with name '<key>' not found";
// callers that want a default test Has first.
class CResParams {
public:
    std::string name;
    std::map<std::string, std::string> values;

    void Parse(pugi::xml_node element);

    bool Has(const std::string& key) const { return values.contains(key); }
    const std::string& Get(const std::string& key) const;
    // The leading decimal integer (blanks, a sign, digits); no digits give 0
    // and a value beyond 32 bits the nearest limit.
    std::int32_t GetInt(const std::string& key) const;
    // Exactly "true".
    bool GetBool(const std::string& key) const { return Get(key) == "true"; }
};

} // namespace Res

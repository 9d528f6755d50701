#pragma once

#include <cstdint>
#include <string_view>

// Attribute texts converted the way the document access converts a variant:
// every failure is a CComError with the conversion's code, never a
// std::exception, so that readers report it as the skin read error.

// Optional blanks, an optional sign and decimal digits, optional blanks.
// Other text: TypeMismatch; a value beyond 32 bits: Overflow.
std::int32_t VariantToInt(std::string_view text);

// The same form, 0 to 255; a value outside: Overflow.
std::uint8_t VariantToByte(std::string_view text);

// A decimal number with "." as the separator, whatever the locale (font
// sizes such as "8.5"); blanks around it allowed. Other text: TypeMismatch.
double VariantToDouble(std::string_view text);

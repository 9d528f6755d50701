#pragma once

#include <cstdint>
#include <string>

// The text of an amount of cents ("12.34", ".05", "-1.50", "12"), placed into
// the money format of `moneyType` (a MoneyType code, or -1 for none). The
// amount is 64 bits wide so that sums and multiples of 32-bit amounts (a
// table's high stake, twice its base stake) show without wrapping.
std::string FormatMoney(std::int64_t cents, int moneyType = -1);

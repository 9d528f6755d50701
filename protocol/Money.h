#pragma once

#include <string>

// The text of an amount of cents ("12.34", ".05", "-1.50", "12"), placed into
// the money format of `moneyType` (a MoneyType code, or -1 for none).
std::string FormatMoney(int cents, int moneyType = -1);

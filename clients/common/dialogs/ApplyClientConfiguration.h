#pragma once

namespace Poker {
class CMessage;
}

// Takes the server's "ConfigureClient": the enumeration texts, the client
// settings and the server clock, in that order. A document that is missing
// or does not parse, or a clock text that does not read, is skipped and the
// rest still applies.
void ApplyClientConfiguration(const Poker::CMessage& message);

#pragma once

#include <string>

// Socket errors keep the Winsock numbering (10054 for a connection reset and so
// on), because callers, logs and the server-side tools compare these numbers;
// the texts are the platform's own messages for the matching errno.
namespace SocketError {
inline constexpr int InvalidArgument = 10022;
inline constexpr int WouldBlock = 10035;
inline constexpr int NotSocket = 10038;
inline constexpr int ConnectionReset = 10054;
inline constexpr int TimedOut = 10060;
inline constexpr int ConnectionRefused = 10061;
inline constexpr int HostNotFound = 11001;
inline constexpr int TryAgain = 11002;
inline constexpr int NoRecovery = 11003;
inline constexpr int NoData = 11004;
} // namespace SocketError

// The Winsock code of an errno value; values without one stay as they are.
int SocketErrorFromErrno(int err);
// The Winsock code of a getaddrinfo result (err is errno, for EAI_SYSTEM).
int SocketErrorFromResolver(int result, int err);

// The system's message for a Winsock code (or a plain errno value below
// 10000), in English; "Error %d." when there is none.
std::string SocketErrorText(int code);

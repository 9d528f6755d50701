#pragma once

#include "TestCertificates.h"
#include "net/OrbSockStream.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

class COrbSocketEvents;

// Made once per test run by the test program's main.
const CTestAuthority& TestAuthority();
// A server certificate from TestAuthority for "localhost" and 127.0.0.1.
const CTestCredentials& LocalServerCredentials();
// TestAuthority's certificate as a PEM file.
const std::string& TestCaFile();
// The socket layer as every test expects it: client SSL trusting TestAuthority.
void StartTestSockets();

enum class Transport { Plain, Tls12, Tls13 };
std::string TransportName(Transport transport);
inline void PrintTo(Transport transport, std::ostream* os) {
    *os << TransportName(transport);
}
// The test server's context for a transport (null for plain TCP).
SSL_CTX* ServerContext(Transport transport);

// Waits in tests end after 300 ms, in slices of 50 ms.
inline constexpr int TestTimeoutMs = 300;
inline constexpr int TestSliceMs = 50;

// A stream with the test time-outs, SSL as the transport asks, not yet connected.
std::unique_ptr<COrbSockStream> MakeStream(Transport transport, std::size_t bufferSize = 4096);
// The same, connected to 127.0.0.1 at port.
std::unique_ptr<COrbSockStream> ConnectStream(Transport transport, std::uint16_t port,
                                              std::size_t bufferSize = 4096);

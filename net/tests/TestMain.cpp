/*
 * Owns the certificates and server contexts the tests share, and runs the tests. main fills
 * TheEnvironment before StartTestSockets, which needs the CA file's path from it. The accessors
 * use the optional unchecked, so they are valid only between emplace and reset.
 */
#include "TestEnvironment.h"
#include "net/SocketStartup.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Members are initialised in the order declared, and later ones use earlier ones: the authority
// signs localServer, which both contexts then present.
struct Environment {
    CTestAuthority authority{"Orbelle Test CA"};
    CTestCredentials localServer = authority.Issue("Test Server", "DNS:localhost,IP:127.0.0.1");
    std::string caFile = authority.WriteCertificateFile();
    SslContextPtr tls12 = MakeServerContext(localServer, TLS1_2_VERSION);
    SslContextPtr tls13 = MakeServerContext(localServer);
};

std::optional<Environment> TheEnvironment;

} // namespace

const CTestAuthority& TestAuthority() {
    return TheEnvironment->authority;
}
const CTestCredentials& LocalServerCredentials() {
    return TheEnvironment->localServer;
}
const std::string& TestCaFile() {
    return TheEnvironment->caFile;
}

void StartTestSockets() {
    StartupSockets(true, false, TestCaFile());
}

std::string TransportName(Transport transport) {
    switch (transport) {
    case Transport::Plain:
        return "Plain";
    case Transport::Tls12:
        return "Tls12";
    case Transport::Tls13:
        return "Tls13";
    }
    return "?";
}

SSL_CTX* ServerContext(Transport transport) {
    switch (transport) {
    case Transport::Plain:
        return nullptr;
    case Transport::Tls12:
        return TheEnvironment->tls12.get();
    case Transport::Tls13:
        return TheEnvironment->tls13.get();
    }
    return nullptr;
}

std::unique_ptr<COrbSockStream> MakeStream(Transport transport, std::size_t bufferSize) {
    auto stream = std::make_unique<COrbSockStream>(bufferSize);
    // The time limit is given as seconds and microseconds: 300 ms * 1000 = 300000 microseconds.
    stream->rdbuf()->SetTimeout(0, TestTimeoutMs * 1000);
    stream->rdbuf()->SetPollSlice(TestSliceMs);
    stream->rdbuf()->SetSsl(transport != Transport::Plain);
    return stream;
}

std::unique_ptr<COrbSockStream> ConnectStream(Transport transport, std::uint16_t port,
                                              std::size_t bufferSize) {
    auto stream = MakeStream(transport, bufferSize);
    stream->rdbuf()->Connect("127.0.0.1", port);
    return stream;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TheEnvironment.emplace();
    StartTestSockets();
    const int result = RUN_ALL_TESTS();
    CleanupSockets();
    // The path lives in TheEnvironment, so the file is removed before the reset.
    std::remove(TestCaFile().c_str());
    TheEnvironment.reset();
    return result;
}

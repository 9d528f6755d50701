#include "TestEnvironment.h"
#include "TestServer.h"
#include "net/OrbSocketException.h"
#include "net/SocketErrors.h"
#include "net/SocketStartup.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

void Silent(CTestPeer& peer) {
    peer.ReadUntilClosed();
}

// Connects with SSL to a server presenting credentials; the exception text, or
// empty when the connection was made.
std::string ConnectError(const CTestCredentials& credentials, const std::string& host) {
    const SslContextPtr context = MakeServerContext(credentials);
    CTestServer server(context.get(), Silent);
    auto stream = MakeStream(Transport::Tls13);
    try {
        stream->rdbuf()->Connect(host, server.Port());
    } catch (const COrbSocketException& e) {
        EXPECT_EQ(e.Code(), -1) << e.what();
        EXPECT_FALSE(stream->rdbuf()->IsOpen());
        return e.what();
    }
    EXPECT_TRUE(stream->rdbuf()->IsOpen());
    return {};
}

struct NameCase {
    const char* altNames;
    const char* host;
    const char* refusal; // null: accepted
};

// The certificate must name the host as the client was told it: a DNS name
// for a host name, an IP address entry for a dotted address.
TEST(SslVerification, CertificateMustNameTheHost) {
    const NameCase cases[] = {
        {"IP:127.0.0.1", "127.0.0.1", nullptr},
        {"DNS:localhost", "localhost", nullptr},
        {"DNS:other.example,IP:127.0.0.1", "127.0.0.1", nullptr},
        {"DNS:other.example", "127.0.0.1", "IP address mismatch"},
        {"DNS:localhost", "127.0.0.1", "IP address mismatch"},
        {"IP:127.0.0.2", "127.0.0.1", "IP address mismatch"},
        {"DNS:other.example", "localhost", "hostname mismatch"},
        {"IP:127.0.0.1", "localhost", "hostname mismatch"},
    };
    for (const NameCase& c : cases) {
        const std::string error =
            ConnectError(TestAuthority().Issue("Test Server", c.altNames), c.host);
        if (!c.refusal) {
            EXPECT_EQ(error, "") << c.altNames << " " << c.host;
            continue;
        }
        EXPECT_NE(error.find("certificate verify failed"), std::string::npos) << error;
        EXPECT_NE(error.find(c.refusal), std::string::npos)
            << c.altNames << " " << c.host << ": " << error;
    }
}

// As browsers do, only the alternative names count: a certificate without
// them is refused even when its common name is the host.
TEST(SslVerification, CommonNameAloneNamesNoHost) {
    const std::string error = ConnectError(TestAuthority().Issue("localhost", ""), "localhost");
    EXPECT_NE(error.find("certificate verify failed"), std::string::npos) << error;
    EXPECT_NE(error.find("hostname mismatch"), std::string::npos) << error;
}

TEST(SslVerification, UntrustedIssuerRefused) {
    const CTestAuthority stranger("Stranger CA");
    const std::pair<const CTestCredentials*, const char*> cases[] = {
        {nullptr, "unable to get local issuer certificate"},
        {&stranger.Credentials(), "self-signed certificate"},
    };
    const CTestCredentials fromStranger = stranger.Issue("Test Server", "IP:127.0.0.1");
    for (const auto& [credentials, reason] : cases) {
        const std::string error =
            ConnectError(credentials ? *credentials : fromStranger, "127.0.0.1");
        EXPECT_NE(error.find("certificate verify failed"), std::string::npos) << error;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(SslVerification, PeerCertificateText) {
    CTestServer server(ServerContext(Transport::Tls13), Silent);
    auto stream = MakeStream(Transport::Tls13);
    std::string subject = "unchanged", issuer = "unchanged";
    stream->rdbuf()->GetPeerCertificateText(subject, issuer);
    EXPECT_EQ(subject, "unchanged");
    EXPECT_EQ(issuer, "unchanged");

    stream->rdbuf()->Connect("127.0.0.1", server.Port());
    stream->rdbuf()->GetPeerCertificateText(subject, issuer);
    EXPECT_EQ(subject, "/CN=Test Server");
    EXPECT_EQ(issuer, "/CN=Orbelle Test CA");
}

struct HandshakeCase {
    const char* name;
    CTestServer::Handler server;
    std::vector<int> codes;
    bool timesOut;
};

// Whatever ends the handshake, the socket is closed before the exception leaves.
TEST(SslHandshake, FailureLeavesNoOpenSocket) {
    const HandshakeCase cases[] = {
        {"not TLS",
         [](CTestPeer& peer) { peer.Write("HTTP/1.1 400 Bad Request\r\n\r\n"); },
         {-1},
         false},
        // An end of stream, or a reset when the hello was still unread at the close.
        {"closes at once", [](CTestPeer&) {}, {-1, SocketError::ConnectionReset}, false},
        {"silent", Silent, {SocketError::ConnectionReset}, true},
    };
    for (const HandshakeCase& c : cases) {
        CTestServer server(nullptr, c.server);
        auto stream = MakeStream(Transport::Tls13);
        try {
            stream->rdbuf()->Connect("127.0.0.1", server.Port());
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const COrbSocketException& e) {
            EXPECT_NE(std::find(c.codes.begin(), c.codes.end(), e.Code()), c.codes.end())
                << c.name << ": " << e.Code() << " " << e.what();
            if (c.timesOut) {
                EXPECT_STREQ(e.what(), "The network time limit has expired.");
            }
        }
        EXPECT_FALSE(stream->rdbuf()->IsOpen()) << c.name;
        EXPECT_TRUE(stream->rdbuf()->UsesSsl());
    }
}

class SslContextTest : public ::testing::Test {
protected:
    ~SslContextTest() override { StartTestSockets(); }

    // The text of a connect with SSL to the local test server.
    std::string Refusal() {
        CTestServer server(ServerContext(Transport::Tls13), Silent);
        auto stream = MakeStream(Transport::Tls13);
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                stream->rdbuf()->Connect("127.0.0.1", server.Port());
                ADD_FAILURE() << "connected";
            } catch (const COrbSocketException& e) {
                EXPECT_EQ(e.Code(), -1);
                EXPECT_FALSE(stream->rdbuf()->IsOpen());
                if (attempt == 1)
                    return e.what();
            }
        }
        return {};
    }
};

// Without a context no connect falls back to plain TCP, however often it is tried.
TEST_F(SslContextTest, NoContextRefusesEveryConnect) {
    StartupSockets(false, false);
    EXPECT_EQ(ClientSslContext(), nullptr);
    EXPECT_EQ(Refusal(), "Error -1.");
}

TEST_F(SslContextTest, UnreadableCaFileIsNamedWhenConnecting) {
    StartupSockets(true, false, "/nonexistent/lobby-ca.pem");
    EXPECT_EQ(ClientSslContext(), nullptr);
    const std::string text = Refusal();
    EXPECT_EQ(text.rfind("Cannot load the CA file \"/nonexistent/lobby-ca.pem\": ", 0), 0u) << text;
}

// The system's store alone does not know the test authority: the CA file is
// what makes its certificates trusted.
TEST_F(SslContextTest, CaFileAddsTrust) {
    StartupSockets(true, false);
    ASSERT_NE(ClientSslContext(), nullptr);
    EXPECT_NE(Refusal().find("unable to get local issuer certificate"), std::string::npos);
}

} // namespace

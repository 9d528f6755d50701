/*
 * A TLS client for the tests that talks to a server on the loopback address. The constructor
 * connects, completes the handshake and checks the certificate, so an existing client is ready for
 * use. Messages go out as frames through m_channel; on the way in, ReceiveBody collects bytes in
 * m_reader until a whole frame is there, and Receive turns it into a message. ReadSome and
 * WaitClosed read from the channel directly and bypass m_reader.
 */
#include "tools/testserver/tests/TestClient.h"

#include "protocol/ByteInStream.h"
#include "protocol/MessageFactory.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

using TestServer::CTlsChannel;

namespace {

SSL_CTX* NewClientContext(const CTestClient::SOptions& options) {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_min_proto_version(context, TLS1_VERSION);
    // A maxVersion of 0 sets no upper bound of its own.
    if (options.maxVersion)
        SSL_CTX_set_max_proto_version(context, options.maxVersion);
    SSL_CTX_set_security_level(context, 0); // let an old version be offered when a test asks
    BIO* pem = BIO_new_mem_buf(options.caPem.data(), static_cast<int>(options.caPem.size()));
    // Loads every certificate in the text. The store keeps its own reference, so each one is freed
    // here.
    while (X509* ca = PEM_read_bio_X509(pem, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(SSL_CTX_get_cert_store(context), ca);
        X509_free(ca);
    }
    // The loop ends with a failed read that leaves an error in OpenSSL's queue; left there, it
    // could be taken for a fault of a later TLS call.
    ERR_clear_error();
    BIO_free(pem);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    return context;
}

int ConnectLoopback(std::uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // The text is saved before close, which may change errno.
        const std::string text = std::strerror(errno);
        close(fd);
        throw std::runtime_error("connect: " + text);
    }
    return fd;
}

} // namespace

CTestClient::CTestClient(std::uint16_t port, const SOptions& options) {
    CTlsChannel::BlockBrokenPipe();
    SSL_CTX* context = NewClientContext(options);
    SSL* ssl = SSL_new(context);
    SSL_CTX_free(context); // the connection keeps its own reference
    SSL_set_connect_state(ssl);
    X509_VERIFY_PARAM* check = SSL_get0_param(ssl);
    if (X509_VERIFY_PARAM_set1_ip_asc(check, options.host.c_str()) != 1) {
        ERR_clear_error();
        SSL_set1_host(ssl, options.host.c_str());
        SSL_set_tlsext_host_name(ssl, options.host.c_str());
    }
    int fd = -1;
    // No channel holds the connection object yet, so a failed connect has to free it here.
    try {
        fd = ConnectLoopback(port);
    } catch (...) {
        SSL_free(ssl);
        throw;
    }
    m_channel = std::make_unique<CTlsChannel>(ssl, fd, -1);
    m_channel->Handshake(CTlsChannel::Clock::now() + 5s);
    if (SSL_get_verify_result(ssl) != X509_V_OK)
        throw std::runtime_error("certificate check failed");
}

void CTestClient::Send(const Poker::CMessage& message) {
    m_channel->Write(TestServer::EncodeFrame(message));
}

void CTestClient::SendBytes(const std::string& bytes) {
    m_channel->Write(bytes);
}

std::string CTestClient::ReceiveBody(std::chrono::milliseconds timeout) {
    // The deadline is set once for the whole frame, so bytes that trickle in do not extend it.
    const auto deadline = CTlsChannel::Clock::now() + timeout;
    char buffer[16384];
    for (;;) {
        // Asked before reading, because an earlier read may have brought in more than one frame.
        if (auto body = m_reader.Next())
            return *body;
        const std::size_t got = m_channel->Read(buffer, sizeof buffer, deadline);
        if (got == 0)
            throw std::runtime_error("no frame in time");
        m_reader.Append(buffer, got);
    }
}

std::unique_ptr<Poker::CMessage> CTestClient::Receive(CMessageFactory& factory,
                                                      std::chrono::milliseconds timeout) {
    const std::string body = ReceiveBody(timeout);
    Poker::CByteInStream in(body.data(), body.size());
    return factory.RestoreFromStream(nullptr, in);
}

// Bytes returned here are gone for ReceiveBody. An empty string means that nothing came in time.
std::string CTestClient::ReadSome(std::chrono::milliseconds timeout) {
    char buffer[16384];
    const std::size_t got =
        m_channel->Read(buffer, sizeof buffer, CTlsChannel::Clock::now() + timeout);
    return std::string(buffer, got);
}

// A true answer takes the full timeout. Bytes that do arrive are consumed by the check.
bool CTestClient::Quiet(std::chrono::milliseconds timeout) {
    return m_reader.Buffered() == 0 && ReadSome(timeout).empty();
}

std::string CTestClient::WaitClosed(std::chrono::milliseconds timeout) {
    const auto deadline = CTlsChannel::Clock::now() + timeout;
    char buffer[16384];
    try {
        // Data that still arrives is thrown away. The exception from Read ends the wait, and its
        // text is the result; an empty string means the deadline passed first.
        while (CTlsChannel::Clock::now() < deadline)
            m_channel->Read(buffer, sizeof buffer, deadline);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

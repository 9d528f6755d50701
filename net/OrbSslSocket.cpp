#include "net/OrbSslSocket.h"

#include "net/OrbSocketEvents.h"

#include <memory>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

namespace {

std::string OneLine(const X509_NAME* name) {
    char* text = X509_NAME_oneline(name, nullptr, 0);
    if (!text)
        return {};
    std::string result(text);
    OPENSSL_free(text);
    return result;
}

} // namespace

void COrbSslSocket::Disconnect() {
    if (!IsOpen())
        return;
    // One close notice without waiting for the peer's: the socket is closed next
    // anyway. A session that failed must not be shut down.
    if (SslSession() && !SslFailed() && SSL_is_init_finished(SslSession())) {
        SSL_shutdown(SslSession());
        ERR_clear_error();
    }
    Close();
    if (Events())
        Events()->OnClose(this);
}

void COrbSslSocket::GetPeerCertificateText(std::string& subject, std::string& issuer) {
    if (!SslSession())
        return;
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(
        SSL_get1_peer_certificate(SslSession()), X509_free);
    if (!certificate)
        return;
    subject = OneLine(X509_get_subject_name(certificate.get()));
    issuer = OneLine(X509_get_issuer_name(certificate.get()));
}

#pragma once

#include <filesystem>
#include <memory>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <string>

namespace TestServer {

// The server's key and certificate chain: either made at start (a CA of
// its own and a certificate for "localhost" and 127.0.0.1 signed by it) or
// read from PEM files. The private key stays in memory only.
class CTestCertificate {
public:
    // A fresh CA and server certificate, valid from an hour ago for the
    // given number of days.
    static CTestCertificate Make(int days = 30);
    // A certificate (with its chain behind it) and a key, both PEM.
    static CTestCertificate Load(const std::filesystem::path& certificate,
                                 const std::filesystem::path& key);

    // The same key and chain, for another server that clients reach with
    // the same CA.
    CTestCertificate Share() const;

    // The CA that clients trust, as PEM; only for a made certificate.
    std::string CaPem() const;
    void WriteCa(const std::filesystem::path& path) const;
    bool HasCa() const { return m_ca != nullptr; }

    // A server context with this key and chain, TLS 1.2 at least.
    SSL_CTX* NewServerContext() const;

private:
    struct Free {
        void operator()(X509* x) const { X509_free(x); }
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
        void operator()(STACK_OF(X509) * chain) const { sk_X509_pop_free(chain, X509_free); }
    };

    CTestCertificate() = default;

    std::unique_ptr<EVP_PKEY, Free> m_key;
    std::unique_ptr<X509, Free> m_certificate;
    std::unique_ptr<STACK_OF(X509), Free> m_chain; // intermediate certificates of a loaded chain
    std::unique_ptr<X509, Free> m_ca;              // only when made
};

} // namespace TestServer

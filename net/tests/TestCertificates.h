#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <openssl/ssl.h>
#include <string>

using X509Ptr = std::unique_ptr<X509, decltype(&X509_free)>;
using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using SslContextPtr = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

struct CTestCredentials {
    X509Ptr certificate{nullptr, X509_free};
    KeyPtr key{nullptr, EVP_PKEY_free};
};

// A certificate authority made in memory for one test run (P-256 keys, SHA-256).
class CTestAuthority {
public:
    explicit CTestAuthority(const std::string& commonName);

    // A server certificate signed by this authority. altNames is an OpenSSL
    // subjectAltName value such as "DNS:localhost,IP:127.0.0.1"; empty for a
    // certificate without one.
    CTestCredentials Issue(const std::string& commonName, const std::string& altNames) const;
    // The authority's certificate written to a new temporary PEM file.
    std::string WriteCertificateFile() const;
    // The authority's own certificate and key (a self-signed server for tests).
    const CTestCredentials& Credentials() const { return m_self; }

private:
    CTestCredentials m_self;
};

// Writes a new temporary PEM file through write (a PEM_write_* call, 1 on
// success) and returns its path; what names the file and its failure.
std::string WritePemFile(const std::string& what, const std::function<int(FILE*)>& write);

// A server context presenting the given certificate; maxVersion 0 allows every version.
SslContextPtr MakeServerContext(const CTestCredentials& credentials, int maxVersion = 0);

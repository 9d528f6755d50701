/*
 * Makes keys, X.509 certificates and server contexts in memory with OpenSSL for the tests. The
 * authority and the certificates it issues both come from MakeCertificate, which signs with the
 * issuer's key or, without an issuer, with the new key itself. Check turns a failed step into an
 * exception that names it.
 */
#include "TestCertificates.h"

#include <cstdio>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <unistd.h>

namespace {

void Check(bool ok, const char* what) {
    if (!ok)
        throw std::runtime_error(std::string("test certificates: ") + what);
}

KeyPtr MakeKey() {
    KeyPtr key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    Check(key != nullptr, "key");
    return key;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    // The value is in OpenSSL's configuration syntax, so a leading "critical," marks the extension
    // as critical.
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    Check(extension != nullptr, "extension");
    // X509_add_ext stores a copy, at the end for -1, so the local extension still has to be freed.
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for key, named commonName, valid from an hour ago for a day;
// self-signed when issuer is null.
CTestCredentials MakeCertificate(const std::string& commonName, const CTestCredentials* issuer,
                                 const std::string& altNames) {
    // Counts up across the process, so that two certificates of one issuer never share a serial
    // number.
    static long serial = 1;
    CTestCredentials made;
    made.key = MakeKey();
    made.certificate.reset(X509_new());
    X509* certificate = made.certificate.get();
    // The stored version counts from zero: 2 means version 3, which extensions require.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
    // Both offsets are seconds from now: made at noon, the certificate is valid from 11:00 until
    // noon the next day.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
    X509_set_pubkey(certificate, made.key.get());
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    // A self-signed certificate takes its own subject as issuer name, so the subject must be
    // filled in before this point.
    X509* signer = issuer ? issuer->certificate.get() : certificate;
    X509_set_issuer_name(certificate, X509_get_subject_name(signer));
    if (issuer) {
        AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
        if (!altNames.empty())
            AddExtension(certificate, signer, NID_subject_alt_name, altNames);
    } else {
        AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    EVP_PKEY* signingKey = issuer ? issuer->key.get() : made.key.get();
    // Signing comes last because the signature covers the names, dates, key and extensions; a
    // later change would invalidate it. X509_sign returns the signature's size, or 0 on failure.
    Check(X509_sign(certificate, signingKey, EVP_sha256()) > 0, "sign");
    return made;
}

} // namespace

CTestAuthority::CTestAuthority(const std::string& commonName)
    : m_self(MakeCertificate(commonName, nullptr, {})) {}

CTestCredentials CTestAuthority::Issue(const std::string& commonName,
                                       const std::string& altNames) const {
    return MakeCertificate(commonName, &m_self, altNames);
}

std::string CTestAuthority::WriteCertificateFile() const {
    return WritePemFile(
        "ca", [this](FILE* file) { return PEM_write_X509(file, m_self.certificate.get()); });
}

std::string WritePemFile(const std::string& what, const std::function<int(FILE*)>& write) {
    std::string path = "/tmp/net_tests_" + what + "_XXXXXX";
    // mkstemp replaces the six X characters in place, so path holds the real name afterwards.
    const int fd = mkstemp(path.data());
    FILE* file = fd >= 0 ? fdopen(fd, "w") : nullptr;
    // Without a FILE nothing else owns the descriptor; otherwise fclose closes it.
    if (!file && fd >= 0)
        ::close(fd);
    const bool written = file && write(file) == 1;
    if (file)
        std::fclose(file);
    Check(written, ("write " + what).c_str());
    return path;
}

SslContextPtr MakeServerContext(const CTestCredentials& credentials, int maxVersion) {
    SslContextPtr context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    Check(context != nullptr, "server context");
    // The context takes its own references to the certificate and key, so the credentials may be
    // destroyed before it.
    Check(SSL_CTX_use_certificate(context.get(), credentials.certificate.get()) == 1, "use cert");
    Check(SSL_CTX_use_PrivateKey(context.get(), credentials.key.get()) == 1, "use key");
    if (maxVersion)
        SSL_CTX_set_max_proto_version(context.get(), maxVersion);
    return context;
}

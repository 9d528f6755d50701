/*
 * Builds or loads the key and certificates of a TLS server and turns them into OpenSSL server
 * contexts. Making creates a self-signed CA, then a localhost certificate signed with the CA's
 * key; loading reads a certificate, its chain and its key from PEM files. Both fill the same
 * members, but only a made certificate has a CA to export. OpenSSL failures become exceptions
 * through Fail and Check, and raw pointers pass into owning pointers or are freed before an
 * exception leaves.
 */
#include "tools/testserver/TestCertificate.h"

#include "net/SslErrorText.h"

#include <fstream>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>
#include <stdexcept>

namespace TestServer {

namespace {

// Lets a unique_ptr close the file or memory buffer on every path, exceptions included.
struct FreeBio {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Bio = std::unique_ptr<BIO, FreeBio>;

// Call it right after the failing OpenSSL function, since the detail comes from OpenSSL's error
// state, which later calls can change.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + OpenSslErrorText("no further detail"));
}

// For functions that return exactly 1 on success. Those that return a pointer or a length are
// tested where they are called.
void Check(int ok, const char* what) {
    if (ok != 1)
        Fail(what);
}

// The caller owns the key and must free it.
EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key)
        Fail("making a key");
    return key;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    // The values used here are plain strings that refer to no configuration section, so the
    // context has no configuration database.
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension)
        Fail(std::string("certificate extension ") + value);
    // X509_add_ext stores a copy, so the extension is freed whether or not adding worked, and only
    // then is the result checked.
    const int ok = X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
    Check(ok, "adding a certificate extension");
}

// A certificate for key, named commonName, signed by issuerKey; the issuer
// is the certificate itself when issuer is null.
X509* NewCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                     int days) {
    X509* certificate = X509_new();
    if (!certificate)
        Fail("making a certificate");
    try {
        Check(X509_set_version(certificate, X509_VERSION_3), "certificate version");
        // A random serial keeps certificates of separate runs apart without any stored counter.
        unsigned char serial[16];
        Check(RAND_bytes(serial, sizeof serial), "certificate serial");
        serial[0] &= 0x7F; // positive
        BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
        // Writes into the certificate's own serial object, so there is no new integer to free,
        // only the BIGNUM.
        const bool serialSet =
            number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
        BN_free(number);
        if (!serialSet)
            Fail("certificate serial");
        // Starting an hour back tolerates a client whose clock is somewhat behind.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 86400L * days);
        Check(X509_set_pubkey(certificate, key), "certificate key");
        X509_NAME* name = X509_get_subject_name(certificate);
        Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                         reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                                         0),
              "certificate name");
        // For a self-signed certificate the issuer name is its own subject, so the subject must be
        // filled in before this.
        X509* signer = issuer ? issuer : certificate;
        Check(X509_set_issuer_name(certificate, X509_get_subject_name(signer)),
              "certificate issuer");
        // The hash is taken from the public key, which therefore has to be set already. The issued
        // certificate's authority identifier is in turn copied from this extension of the CA, so
        // the CA must be complete first.
        AddExtension(certificate, signer, NID_subject_key_identifier, "hash");
        if (issuer) {
            AddExtension(certificate, signer, NID_authority_key_identifier, "keyid:always");
            AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:FALSE");
            AddExtension(certificate, signer, NID_key_usage,
                         "critical,digitalSignature,keyEncipherment");
            AddExtension(certificate, signer, NID_ext_key_usage, "serverAuth");
            // Clients compare the host they connect to with these entries, so another name or
            // address would fail their host check.
            AddExtension(certificate, signer, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
        } else {
            // A path length of 0 lets this CA sign end certificates but no further CAs.
            AddExtension(certificate, signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
            AddExtension(certificate, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        }
        // Signing comes last because the signature covers all the fields above; a later change
        // would invalidate it. The function returns the signature's length, not 1, hence the
        // different test.
        if (X509_sign(certificate, issuerKey, EVP_sha256()) <= 0)
            Fail("signing a certificate");
    } catch (...) {
        X509_free(certificate);
        throw;
    }
    return certificate;
}

Bio OpenFile(const std::filesystem::path& path) {
    Bio bio(BIO_new_file(path.c_str(), "r"));
    if (!bio)
        throw std::runtime_error("cannot read " + path.string());
    return bio;
}

} // namespace

CTestCertificate CTestCertificate::Make(int days) {
    CTestCertificate made;
    // The CA key lives only in this function. Once it returns, nothing more can be signed by this
    // CA, so further servers for the same clients need Share.
    std::unique_ptr<EVP_PKEY, Free> caKey(NewKey());
    made.m_ca.reset(
        NewCertificate(caKey.get(), "Orbelle Poker test CA", nullptr, caKey.get(), days));
    made.m_key.reset(NewKey());
    made.m_certificate.reset(
        NewCertificate(made.m_key.get(), "localhost", made.m_ca.get(), caKey.get(), days));
    // Empty, as the server certificate is signed directly by the CA, which clients get separately
    // through CaPem.
    made.m_chain.reset(sk_X509_new_null());
    return made;
}

CTestCertificate CTestCertificate::Load(const std::filesystem::path& certificate,
                                        const std::filesystem::path& key) {
    CTestCertificate loaded;
    Bio certificates = OpenFile(certificate);
    // The first certificate in the file is the server's own and the rest form its chain in file
    // order: a file with three yields one certificate and a chain of two.
    loaded.m_certificate.reset(PEM_read_bio_X509(certificates.get(), nullptr, nullptr, nullptr));
    if (!loaded.m_certificate)
        Fail("no PEM certificate in " + certificate.string());
    loaded.m_chain.reset(sk_X509_new_null());
    while (X509* next = PEM_read_bio_X509(certificates.get(), nullptr, nullptr, nullptr))
        sk_X509_push(loaded.m_chain.get(), next);
    ERR_clear_error(); // the end of the file ends the loop with an error entry
    Bio keyFile = OpenFile(key);
    loaded.m_key.reset(PEM_read_bio_PrivateKey(keyFile.get(), nullptr, nullptr, nullptr));
    if (!loaded.m_key)
        Fail("no PEM private key in " + key.string());
    // Catches a mismatched pair at load time, with the file named, rather than when a context is
    // made.
    if (X509_check_private_key(loaded.m_certificate.get(), loaded.m_key.get()) != 1)
        Fail("the key in " + key.string() + " does not match the certificate");
    return loaded;
}

std::string CTestCertificate::CaPem() const {
    if (!m_ca)
        throw std::logic_error("a loaded certificate has no CA of its own");
    Bio memory(BIO_new(BIO_s_mem()));
    Check(PEM_write_bio_X509(memory.get(), m_ca.get()), "writing the CA");
    char* data = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &data);
    // The data belongs to the memory buffer, so it is copied before the buffer is freed.
    return std::string(data, static_cast<std::size_t>(size));
}

void CTestCertificate::WriteCa(const std::filesystem::path& path) const {
    // Fetched before the file is opened, so a certificate without a CA throws and leaves an
    // existing file untouched.
    const std::string pem = CaPem();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << pem;
    // Closing flushes the stream, so the test below also catches a write that fails only then.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// The caller owns the context. It holds its own references to the key and certificates, so it may
// outlive this object.
SSL_CTX* CTestCertificate::NewServerContext() const {
    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    if (!context)
        Fail("making a TLS context");
    try {
        Check(SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION), "TLS version");
        Check(SSL_CTX_use_certificate(context, m_certificate.get()), "server certificate");
        Check(SSL_CTX_use_PrivateKey(context, m_key.get()), "server key");
        // Chain certificates attach to the context's current certificate, so that one has to be
        // set first.
        for (int i = 0; i < sk_X509_num(m_chain.get()); ++i)
            Check(SSL_CTX_add1_chain_cert(context, sk_X509_value(m_chain.get(), i)),
                  "certificate chain");
        Check(SSL_CTX_check_private_key(context), "server key");
    } catch (...) {
        SSL_CTX_free(context);
        throw;
    }
    return context;
}

CTestCertificate CTestCertificate::Share() const {
    CTestCertificate copy;
    // Each owner frees one reference, so the count is raised before the second owner takes the
    // same pointer. Key and certificates are shared, not duplicated.
    EVP_PKEY_up_ref(m_key.get());
    copy.m_key.reset(m_key.get());
    X509_up_ref(m_certificate.get());
    copy.m_certificate.reset(m_certificate.get());
    // Makes a new stack and adds a reference to each certificate in it, matching the deleter,
    // which frees both.
    if (m_chain)
        copy.m_chain.reset(X509_chain_up_ref(m_chain.get()));
    if (m_ca) {
        X509_up_ref(m_ca.get());
        copy.m_ca.reset(m_ca.get());
    }
    return copy;
}

} // namespace TestServer

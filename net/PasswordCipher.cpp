/*
 * Encrypts short credential texts with RC4 under the MD5 digest of a pass phrase, and turns them
 * back. Encrypt joins the text, a separator and random hex digits and hands the result to
 * Transform; Decrypt sends the bytes through the same Transform and cuts the padding off again.
 * The constructor makes the OpenSSL objects once and records in m_ok whether they are complete;
 * both directions test it before Transform, which uses the objects unchecked.
 */
#include "net/PasswordCipher.h"

#include "platform/core/IniFile.h"

#include <algorithm>
#include <climits>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

// The OpenSSL objects of one cipher, made by its constructor and freed by its
// destructor in reverse order.
struct CPasswordCipher::Engine {
    // The initialisers run in the order of declaration, so each can test the ones above it. A
    // failed step leaves nullptr in its own member and in those that depend on it, and Usable then
    // returns false.
    OSSL_LIB_CTX* context = OSSL_LIB_CTX_new();
    OSSL_PROVIDER* defaults = context ? OSSL_PROVIDER_load(context, "default") : nullptr;
    OSSL_PROVIDER* legacy = context ? OSSL_PROVIDER_load(context, "legacy") : nullptr;
    EVP_MD* md5 = defaults ? EVP_MD_fetch(context, "MD5", nullptr) : nullptr;
    EVP_CIPHER* rc4 = legacy ? EVP_CIPHER_fetch(context, "RC4", nullptr) : nullptr;

    // The functions called here without a test accept nullptr, so a half-built engine is released
    // by the same path.
    ~Engine() {
        EVP_CIPHER_free(rc4);
        EVP_MD_free(md5);
        if (legacy)
            OSSL_PROVIDER_unload(legacy);
        if (defaults)
            OSSL_PROVIDER_unload(defaults);
        OSSL_LIB_CTX_free(context);
    }

    // The whole 16-byte MD5 digest is the RC4 key, in both directions.
    bool Usable() const {
        // Transform sets no key length, so RC4 reads as many key bytes as its default says; the
        // digest has to supply exactly that many.
        return md5 && rc4 && EVP_CIPHER_get_key_length(rc4) == EVP_MD_get_size(md5);
    }
};

namespace {

std::string TextBeforeSeparator(std::string text) {
    // The padding is hex and never holds "|", so the last one ends the text
    // and a text that itself contains "|" comes back whole.
    const auto separator = text.rfind('|');
    if (separator != std::string::npos)
        text.erase(separator);
    return text;
}

std::string TextUpToZero(std::span<const std::uint8_t> bytes) {
    // Without a zero byte the search returns the end and the whole span becomes the text.
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    return std::string(bytes.begin(), end);
}

} // namespace

CPasswordCipher::CPasswordCipher() : CPasswordCipher(PassPhrase()) {}

// m_ok is declared after m_engine, so the engine exists by the time Usable is called.
CPasswordCipher::CPasswordCipher(std::string passPhrase)
    : m_passPhrase(std::move(passPhrase)), m_engine(std::make_unique<Engine>()),
      m_ok(m_engine->Usable()) {}

// Defined here because the unique_ptr needs the complete Engine type to delete it.
CPasswordCipher::~CPasswordCipher() = default;

std::vector<std::uint8_t> CPasswordCipher::Encrypt(std::string_view text) const {
    const std::string padding = AddRandomPadding(PaddingLength);
    if (!m_ok || padding.size() != PaddingLength)
        return {};
    std::string plain;
    // Room for everything at once, 8 + 1 + 32 = 41 bytes for an eight-letter password, so that no
    // append moves the string and leaves an unwiped copy behind.
    plain.reserve(text.size() + 1 + PaddingLength);
    plain.append(text).append(1, '|').append(padding);
    auto cipherText =
        Transform({reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()}, true);
    OPENSSL_cleanse(plain.data(), plain.size());
    return cipherText;
}

std::string CPasswordCipher::Decrypt(std::span<const std::uint8_t> bytes) const {
    if (!m_ok)
        return TextBeforeSeparator(TextUpToZero(bytes));
    auto plain = Transform(bytes, false);
    std::string text = TextBeforeSeparator(TextUpToZero(plain));
    OPENSSL_cleanse(plain.data(), plain.size());
    return text;
}

// Derives the key anew and runs RC4 over the whole input as one block; an
// empty result means a step failed.
std::vector<std::uint8_t> CPasswordCipher::Transform(std::span<const std::uint8_t> in,
                                                     bool encrypt) const {
    // EVP_CipherUpdate takes the length as an int, so the limit has to be tested before the cast
    // below.
    if (in.empty() || in.size() > INT_MAX)
        return {};
    unsigned char key[EVP_MAX_MD_SIZE];
    unsigned int keyLength = 0;
    std::vector<std::uint8_t> out(in.size());
    int written = 0;
    int finalWritten = 0;
    EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
    // The chain stops at the first step that fails. RC4 is a stream cipher, so a complete run
    // yields exactly as many bytes as it was given.
    const bool done =
        cipher &&
        EVP_Digest(m_passPhrase.data(), m_passPhrase.size(), key, &keyLength, m_engine->md5,
                   nullptr) &&
        EVP_CipherInit_ex2(cipher, m_engine->rc4, key, nullptr, encrypt ? 1 : 0, nullptr) &&
        EVP_CipherUpdate(cipher, out.data(), &written, in.data(), static_cast<int>(in.size())) &&
        EVP_CipherFinal_ex(cipher, out.data() + written, &finalWritten) &&
        static_cast<std::size_t>(written + finalWritten) == in.size();
    // Reached after success and failure alike, so the context is freed and the key wiped in both
    // cases.
    EVP_CIPHER_CTX_free(cipher);
    OPENSSL_cleanse(key, sizeof key);
    if (!done)
        out.clear();
    return out;
}

std::string CPasswordCipher::AddRandomPadding(std::size_t n) {
    static constexpr char Digits[] = "0123456789abcdef";
    // Each byte gives two digits, so an odd n is rounded up: n = 5 draws 3 bytes, makes 6 digits,
    // and the final resize drops one.
    std::vector<unsigned char> random((n + 1) / 2);
    if (random.size() > INT_MAX || RAND_bytes(random.data(), static_cast<int>(random.size())) != 1)
        return {};
    std::string padding;
    padding.reserve(random.size() * 2);
    for (const unsigned char byte : random) {
        padding.push_back(Digits[byte >> 4]);
        padding.push_back(Digits[byte & 0x0F]);
    }
    padding.resize(n);
    return padding;
}

const std::string& CPasswordCipher::PassPhrase() {
    // Read on first use; the initialisation of a local static is thread-safe.
    static const std::string passPhrase = ReadPassPhrase(CIniFile::NextToProgram("Client.ini"));
    return passPhrase;
}

std::string CPasswordCipher::ReadPassPhrase(const CIniFile& settings) {
    std::string value = settings.GetString(PassPhraseSection, PassPhraseKey, DefaultPassPhrase);
    // An empty value is replaced as well, so the result is never an empty pass phrase.
    return value.empty() ? std::string(DefaultPassPhrase) : value;
}

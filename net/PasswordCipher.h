#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CIniFile;

// Turns a remembered credential (a password, a session token) into opaque
// bytes and back. The plain form is the text, "|" and 32 lower-case hex digits
// of random padding; the cipher text is its RC4 encryption, exactly as long,
// under a key derived from the pass phrase. Nothing throws.
//
// Made on the stack where it is needed; one object belongs to one thread, and
// any number of threads may each use their own. The object owns a library
// context of its own (with the default and legacy providers), so loading the
// legacy provider for RC4 leaves the rest of the process on its defaults.
class CPasswordCipher {
public:
    static constexpr std::string_view DefaultPassPhrase =
        "Tq5Vm2Xz9Lb!Rp4Nk7Wd0Gs#Hf3Jc8Ya6Ue1Po%K";
    static constexpr std::string_view PassPhraseSection = "Settings";
    static constexpr std::string_view PassPhraseKey = "CredentialPassPhrase";
    static constexpr std::size_t PaddingLength = 32;

    // Uses the pass phrase of the run (PassPhrase()).
    CPasswordCipher();
    explicit CPasswordCipher(std::string passPhrase);
    ~CPasswordCipher();
    CPasswordCipher(const CPasswordCipher&) = delete;
    CPasswordCipher& operator=(const CPasswordCipher&) = delete;

    // True when MD5 and RC4 are both available.
    bool ok() const { return m_ok; }

    // The cipher text, text.size() + 33 bytes; empty when the cipher is not
    // usable or a step fails, so that nothing is kept or written in the clear.
    std::vector<std::uint8_t> Encrypt(std::string_view text) const;
    // The text before the last "|". A cipher that is not usable reads the
    // bytes as plain text; a failing step gives the empty text.
    std::string Decrypt(std::span<const std::uint8_t> bytes) const;

    // n random lower-case hex digits; empty when the random source fails.
    static std::string AddRandomPadding(std::size_t n);

    // The pass phrase of the run: the setting in "Client.ini" next to the
    // program, read once, or the default when the file or key is missing or empty.
    static const std::string& PassPhrase();
    static std::string ReadPassPhrase(const CIniFile& settings);

private:
    struct Engine;

    std::vector<std::uint8_t> Transform(std::span<const std::uint8_t> in, bool encrypt) const;

    std::string m_passPhrase;
    std::unique_ptr<Engine> m_engine;
    bool m_ok = false;
};

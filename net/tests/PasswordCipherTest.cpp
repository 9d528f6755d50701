/*
 * Checks the password cipher from outside: round trips, the stored layout of text, "|" and 32 hex
 * digits, the behaviour without OpenSSL's legacy provider, and where the pass phrase comes from.
 * The tests share no objects, but one changes the environment of the whole process for a moment
 * and puts it back through a guard object. Where a test compares encrypted bytes, it allows for
 * the padding, which differs from call to call.
 */
#include "net/PasswordCipher.h"

#include "platform/core/IniFile.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

// True for an empty string too, which the padding test relies on for length 0.
bool IsLowerHex(const std::string& text) {
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// Points OpenSSL at a folder without provider modules while it lives, as on a
// system where the legacy provider is not installed.
class NoProviderModules {
public:
    // The variable belongs to the whole process, so no other thread should use the environment
    // while this object is made or destroyed.
    NoProviderModules() {
        if (const char* old = std::getenv("OPENSSL_MODULES"))
            m_old = old;
        setenv("OPENSSL_MODULES", "/nonexistent", 1);
    }
    ~NoProviderModules() {
        if (m_old)
            setenv("OPENSSL_MODULES", m_old->c_str(), 1);
        else
            unsetenv("OPENSSL_MODULES");
    }

private:
    // Empty optional means the variable was unset, which is restored differently from a variable
    // set to an empty string.
    std::optional<std::string> m_old;
};

} // namespace

TEST(PasswordCipher, RoundTripsTextsOfEveryShape) {
    const CPasswordCipher cipher;
    ASSERT_TRUE(cipher.ok());
    const std::string texts[] = {
        "",
        "x",
        std::string(200, 'p'),
        "s3cret!",
        "pass|word", // a "|" inside the text comes back whole
        "|leading",
        "trailing|",
        "a||b|",
        "\xC3\xA9t\xC3\xA9", // bytes above 127 are kept as they are
    };
    for (const std::string& text : texts) {
        const auto bytes = cipher.Encrypt(text);
        // The extra 33 bytes are one separator and 32 padding digits, so "a||b|" with 5 characters
        // gives 38. The padding holds no "|", so cutting at the last one brings back separators
        // within the text.
        EXPECT_EQ(bytes.size(), text.size() + 33) << text;
        EXPECT_EQ(cipher.Decrypt(bytes), text) << text;
    }
}

// The key is the whole MD5 digest of the pass phrase: the first 36 bytes of the
// RC4 key stream under the default pass phrase are fixed, so values stored by
// one build stay readable by the next.
TEST(PasswordCipher, PlainFormIsTextSeparatorAndHexPaddingUnderTheFixedKeyStream) {
    const std::uint8_t keyStream[36] = {0xd4, 0xb7, 0x2b, 0x78, 0x51, 0x80, 0x7e, 0xa5, 0xa6,
                                        0x91, 0x0d, 0xe8, 0xe3, 0x8d, 0xf9, 0x9b, 0x7f, 0xdd,
                                        0xe6, 0x4a, 0x2f, 0xf1, 0xd3, 0x43, 0xbe, 0x85, 0x1a,
                                        0x1d, 0xbb, 0xfa, 0xf5, 0x4b, 0xfe, 0x68, 0xfa, 0x74};
    const CPasswordCipher cipher{std::string(CPasswordCipher::DefaultPassPhrase)};
    const auto bytes = cipher.Encrypt("abc");
    // Has to stop the test on a mismatch, because the loop below indexes keyStream by the size of
    // bytes: 3 for "abc", 1 for "|" and 32 of padding make 36.
    ASSERT_EQ(bytes.size(), sizeof keyStream);
    std::string plain;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        plain.push_back(static_cast<char>(bytes[i] ^ keyStream[i]));
    EXPECT_EQ(plain.substr(0, 4), "abc|");
    EXPECT_EQ(plain.size() - 4, CPasswordCipher::PaddingLength);
    EXPECT_TRUE(IsLowerHex(plain.substr(4))) << plain;
}

TEST(PasswordCipher, TwoEncryptionsOfOneTextDiffer) {
    const CPasswordCipher cipher;
    const auto first = cipher.Encrypt("hunter2");
    const auto second = cipher.Encrypt("hunter2");
    // The length depends on the text alone: 7 + 33 = 40 bytes both times. Only the padding makes
    // the contents differ.
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
    EXPECT_EQ(cipher.Decrypt(first), cipher.Decrypt(second));
}

TEST(PasswordCipher, AnotherPassPhraseDoesNotGiveTheTextBack) {
    const CPasswordCipher writer{"first pass phrase"};
    const CPasswordCipher reader{"second pass phrase"};
    // A wrong pass phrase is not reported as an error; the reader just gets some other text.
    for (const char* text : {"", "hunter2", "a much longer password of forty characters"})
        EXPECT_NE(reader.Decrypt(writer.Encrypt(text)), text) << text;
}

TEST(PasswordCipher, DecryptOfBytesThatNeverCameFromEncryptDoesNotFail) {
    const CPasswordCipher cipher;
    EXPECT_EQ(cipher.Decrypt({}), "");
    const std::vector<std::uint8_t> garbage(50, 0xA5);
    // Only the absence of an exception is checked, since the text that comes out has no meaning.
    EXPECT_NO_THROW(cipher.Decrypt(garbage));
}

TEST(PasswordCipher, PaddingHasExactlyTheAskedLength) {
    // Covers nothing at all, odd lengths and both neighbours of the usual 32.
    for (const std::size_t n : {0u, 1u, 31u, 32u, 33u}) {
        const std::string padding = CPasswordCipher::AddRandomPadding(n);
        EXPECT_EQ(padding.size(), n);
        EXPECT_TRUE(IsLowerHex(padding)) << padding;
    }
}

TEST(PasswordCipher, WithoutTheLegacyProviderNothingLeavesInTheClear) {
    std::optional<CPasswordCipher> cipher;
    {
        // Must be alive while the cipher is constructed. The checks run after the environment is
        // restored, so they also show that the cipher stays unusable.
        const NoProviderModules noModules;
        cipher.emplace();
    }
    ASSERT_FALSE(cipher->ok());
    EXPECT_TRUE(cipher->Encrypt("hunter2").empty());

    struct Case {
        // A std::string, not a char pointer, so that a zero byte inside survives; the "cut" case
        // passes its length, 3 + 1 + 4 + 1 + 2 = 11, for the same reason.
        std::string stored;
        std::string expected;
    };
    // Here Decrypt takes the bytes as the plain form: it drops everything from the last "|", then
    // everything from the first zero byte. "pass|word|0123" thus gives "pass|word", and text
    // without a separator stays whole.
    const Case cases[] = {
        {"plain|0123456789abcdef0123456789abcdef", "plain"},
        {"pass|word|0123", "pass|word"},
        {"no separator", "no separator"},
        {std::string("cut\0here|00", 11), "cut"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cipher->Decrypt(BytesOf(c.stored)), c.expected) << c.stored;
}

// The default constructor works with every thread using its own object.
TEST(PasswordCipher, EachThreadUsesItsOwnCipher) {
    std::vector<std::thread> threads;
    // Sized before the threads start and never resized, so each thread can keep a reference to its
    // own counter without a lock.
    std::vector<int> failures(4, 0);
    for (int& failed : failures)
        threads.emplace_back([&failed] {
            for (int i = 0; i < 25; ++i) {
                const CPasswordCipher cipher;
                const std::string text = "password " + std::to_string(i);
                failed += cipher.Decrypt(cipher.Encrypt(text)) != text;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(PasswordCipher, PassPhraseComesFromTheSettingsFileOrTheDefault) {
    const auto path = std::filesystem::path(testing::TempDir()) /
                      ("PasswordCipherTest." + std::to_string(getpid()) + ".ini");
    struct Case {
        const char* file;
        std::string expected;
    };
    // Spaces around the value are dropped, and an empty value, a missing key and a missing file
    // all lead to the default.
    const Case cases[] = {
        {"[Settings]\nCredentialPassPhrase = site phrase\n", "site phrase"},
        {"[Settings]\nCredentialPassPhrase =\n", std::string(CPasswordCipher::DefaultPassPhrase)},
        {"[Settings]\nShowChatTime=1\n", std::string(CPasswordCipher::DefaultPassPhrase)},
        {nullptr, std::string(CPasswordCipher::DefaultPassPhrase)},
    };
    for (const Case& c : cases) {
        // Removing the file first gives the nullptr case a path where nothing exists. The
        // temporary stream below closes at the end of its statement, so the text is on disk before
        // CIniFile reads it.
        std::filesystem::remove(path);
        if (c.file)
            std::ofstream(path) << c.file;
        EXPECT_EQ(CPasswordCipher::ReadPassPhrase(CIniFile(path)), c.expected);
    }
    std::filesystem::remove(path);
    EXPECT_EQ(CPasswordCipher::DefaultPassPhrase.size(), 40u);
}

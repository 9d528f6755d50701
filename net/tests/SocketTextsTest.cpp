/*
 * Checks the texts and codes behind socket errors, the address type and the lookup of the CA file
 * in an ini file. Errors use Winsock numbers on the outside and errno values underneath, so the
 * tests go through the translation in both directions and through the fallback texts for numbers
 * without an entry. The ini tests write a real file into a folder of their own and read it back.
 */
#include "net/ClientCaFile.h"
#include "net/OrbSocketException.h"
#include "net/SocketAddress.h"
#include "net/SocketErrors.h"
#include "net/StringTable.h"
#include "platform/core/SystemError.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <netdb.h>
#include <unistd.h>

namespace {

struct CodeText {
    int code;
    const char* text;
};

TEST(SocketTexts, CodesCarryTheSystemsEnglishMessage) {
    // Codes from 10000 up are translated to an errno, 11001 and 11002 to resolver texts, and a
    // small number such as 12 is taken as an errno itself. What fits nowhere reads "Error N.".
    const CodeText cases[] = {
        {10054, "Connection reset by peer"},
        {10061, "Connection refused"},
        {10060, "Connection timed out"},
        {10038, "Socket operation on non-socket"},
        {11001, "Name or service not known"},
        {11002, "Temporary failure in name resolution"},
        {12, "Cannot allocate memory"},
        {-1, "Error -1."},
        {10067, "Error 10067."}, // a Winsock code with no POSIX counterpart
        {12345, "Error 12345."},
    };
    for (const CodeText& c : cases) {
        const COrbSocketException e(c.code);
        EXPECT_EQ(e.Code(), c.code);
        EXPECT_STREQ(e.what(), c.text) << c.code;
    }
}

// One text per error: a socket code reads as the system's text of its errno.
TEST(SocketTexts, CodesReadAsTheTextOfTheirErrno) {
    const std::pair<int, int> cases[] = {
        {10054, ECONNRESET}, {10061, ECONNREFUSED}, {10022, EINVAL}, {ENOMEM, ENOMEM}};
    for (const auto& [code, err] : cases)
        EXPECT_EQ(SocketErrorText(code), Platform::SystemErrorText(err)) << code;
}

TEST(SocketTexts, ErrnoValuesBecomeWinsockCodes) {
    // EPIPE and ECONNRESET both become 10054, so the way back from 10054 can only give the text of
    // one, ECONNRESET. ENOMEM has no socket code here and stays as it is.
    const std::pair<int, int> cases[] = {
        {ECONNRESET, 10054},  {EPIPE, 10054},        {ECONNREFUSED, 10061}, {ETIMEDOUT, 10060},
        {EWOULDBLOCK, 10035}, {EHOSTUNREACH, 10065}, {EINVAL, 10022},       {ENOMEM, ENOMEM},
    };
    for (const auto& [err, code] : cases)
        EXPECT_EQ(COrbSocketException::FromErrno(err).Code(), code) << err;
    EXPECT_EQ(SocketErrorFromResolver(EAI_NONAME, 0), 11001);
    EXPECT_EQ(SocketErrorFromResolver(EAI_AGAIN, 0), 11002);
    // The second argument, an errno, counts for EAI_SYSTEM: ECONNREFUSED becomes 10061.
    EXPECT_EQ(SocketErrorFromResolver(EAI_SYSTEM, ECONNREFUSED), 10061);
}

TEST(SocketTexts, StringTable) {
    const CodeText cases[] = {
        {301, "The network time limit has expired."},
        {310, "The connection has been terminated by the server."},
        {324, "Number of redirections allowed has been exceeded."},
        {300, "(error message is not available)."},
        {325, "(error message is not available)."},
    };
    for (const CodeText& c : cases)
        EXPECT_EQ(StringTableText(c.code), c.text) << c.code;

    // With two arguments the first selects the text and the second is the code; with a text alone
    // the code is -1.
    const COrbSocketException timeout(IDS_TIME_LIMIT_EXPIRED, 10054);
    EXPECT_EQ(timeout.Code(), 10054);
    EXPECT_STREQ(timeout.what(), "The network time limit has expired.");
    const COrbSocketException library("error:0A000086:SSL routines::certificate verify failed");
    EXPECT_EQ(library.Code(), -1);
}

TEST(SocketAddress, DottedTextAndPort) {
    const CSocketAddress address("192.168.10.7", 24655);
    EXPECT_EQ(address.ToString(), "192.168.10.7");
    EXPECT_EQ(address.Port(), 24655);
    EXPECT_EQ(address.Get().sin_family, AF_INET);
    // The port is kept in network byte order: 24655 is 0x604F, which a little-endian machine holds
    // as 0x4F60.
    EXPECT_EQ(address.Get().sin_port, htons(24655));
    EXPECT_EQ(CSocketAddress().ToString(), "0.0.0.0");

    // A name, a part above 255, three parts and an empty text are all refused; the constructor
    // throws and looks nothing up.
    for (const char* text : {"localhost", "300.1.1.1", "1.2.3", ""}) {
        EXPECT_FALSE(CSocketAddress::IsDotted(text)) << text;
        try {
            CSocketAddress bad(text, 1);
            FAIL() << text;
        } catch (const COrbSocketException& e) {
            EXPECT_EQ(e.Code(), SocketError::InvalidArgument);
        }
    }
}

class ClientCaFileTest : public ::testing::Test {
protected:
    ClientCaFileTest() {
        // mkdtemp replaces the six X characters in place, so it needs a writable array and not a
        // literal.
        char folder[] = "/tmp/net_tests_ini_XXXXXX";
        m_folder = mkdtemp(folder);
        m_ini = m_folder + "/Client.ini";
    }
    ~ClientCaFileTest() override {
        // The file goes first, because rmdir removes only an empty folder.
        std::remove(m_ini.c_str());
        rmdir(m_folder.c_str());
    }
    std::string Read(const std::string& contents) {
        // The temporary stream closes at the end of this statement, so the contents are in the
        // file before it is read.
        std::ofstream(m_ini) << contents;
        return ReadClientCaFile(m_ini);
    }

    std::string m_folder;
    std::string m_ini;
};

TEST_F(ClientCaFileTest, KeyOfConnectionSection) {
    // An absolute path stays as it is, and a relative one is joined to the ini file's folder. Case
    // and spaces around the key do not matter; another section, an empty value or an empty file
    // gives an empty text.
    const std::pair<std::string, std::string> cases[] = {
        {"[Connection]\nLobbyAddress=10.0.0.1\nCAFile=/etc/pki/lobby.pem\n", "/etc/pki/lobby.pem"},
        {"[Connection]\nCAFile=certs/lobby.pem\n", m_folder + "/certs/lobby.pem"},
        {"[connection]\ncafile = lobby.pem\n", m_folder + "/lobby.pem"},
        {"[Settings]\nCAFile=lobby.pem\n", ""},
        {"[Connection]\nCAFile=\n", ""},
        {"", ""},
    };
    for (const auto& [contents, expected] : cases)
        EXPECT_EQ(Read(contents), expected) << contents;
    EXPECT_EQ(ReadClientCaFile(m_folder + "/Missing.ini"), "");
}

} // namespace

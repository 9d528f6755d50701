/*
 * Wraps the test server so that a test can script it and then ask what it read. Construction loads
 * the certificate from PEM files, hands it over with the scenario and the message factory, and
 * starts the server; destruction stops it. TypesRead waits on the server's log before it takes a
 * snapshot, while FieldsRead takes the log as it stands, so a test waits first.
 */
#include "ScriptedServer.h"

#include "TestEnvironment.h"
#include "protocol/MessageCatalogue.h"
#include "protocol/MessageFactory.h"

#include <cstdio>
#include <openssl/pem.h>

namespace {

CMessageFactory ServerFactory(RegisterMessageCatalogue);

// The local server credentials as PEM files, written once per run, because
// the scripted server loads its certificate from files.
class CCredentialFiles {
public:
    CCredentialFiles() {
        const CTestCredentials& credentials = LocalServerCredentials();
        m_certificate = WritePemFile("cert", [&](FILE* file) {
            return PEM_write_X509(file, credentials.certificate.get());
        });
        m_key = WritePemFile("key", [&](FILE* file) {
            // The null cipher and pass phrase write the key unencrypted, so loading it asks for no
            // pass phrase.
            return PEM_write_PrivateKey(file, credentials.key.get(), nullptr, nullptr, 0, nullptr,
                                        nullptr);
        });
    }
    ~CCredentialFiles() {
        std::remove(m_certificate.c_str());
        std::remove(m_key.c_str());
    }

    TestServer::CTestCertificate Load() const {
        return TestServer::CTestCertificate::Load(m_certificate, m_key);
    }

private:
    std::string m_certificate;
    std::string m_key;
};

const CCredentialFiles& CredentialFiles() {
    // Made at the first call and destroyed at normal exit, so the servers of a run share the two
    // files.
    static const CCredentialFiles files;
    return files;
}

} // namespace

CScriptedServer::CScriptedServer(TestServer::CScenario scenario, std::uint16_t port)
    : m_server(std::move(scenario), CredentialFiles().Load(), ServerFactory) {
    m_server.Start(port);
}

CScriptedServer::~CScriptedServer() {
    m_server.Stop();
}

std::vector<std::string> CScriptedServer::TypesRead(std::size_t connection, std::size_t count) {
    m_server.Log().WaitUntil(
        [&](const auto& records) {
            // Connections count from 0: connection 1 needs two records in the log before its
            // messages may be looked at.
            return records.size() > connection && records[connection].messages.size() >= count;
        },
        std::chrono::seconds(5));
    // A wait that timed out is not reported: the caller gets the types read so far, or an empty
    // list if the connection never came.
    const auto records = m_server.Log().Snapshot();
    return records.size() > connection ? records[connection].TypeNames()
                                       : std::vector<std::string>{};
}

std::map<std::string, std::string> CScriptedServer::FieldsRead(std::size_t connection,
                                                               std::size_t index) {
    const auto records = m_server.Log().Snapshot();
    if (records.size() <= connection || records[connection].messages.size() <= index)
        return {};
    return records[connection].messages[index].fields;
}

bool CScriptedServer::WaitForConnections(std::size_t count, std::chrono::milliseconds within) {
    return m_server.Log().WaitUntil([&](const auto& records) { return records.size() >= count; },
                                    within);
}

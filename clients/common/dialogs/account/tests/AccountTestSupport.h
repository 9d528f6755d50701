#pragma once

#include "net/ConnectionTimings.h"
#include "net/GameConnection.h"
#include "net/PkConnectionEventSink.h"
#include "net/SocketStartup.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/Message.h"
#include "protocol/MessageFactory.h"
#include "protocol/TextConverter.h"
#include "skin/SkinResources.h"
#include "tools/testserver/TestServer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace AccountTest {

using namespace std::chrono_literals;

// Sets the modal hook for its lifetime.
struct HookScope {
    explicit HookScope(Platform::ModalHook hook) {
        Platform::CWindowCore::SetModalHook(std::move(hook));
    }
    ~HookScope() { Platform::CWindowCore::SetModalHook({}); }
};

// A message box as the player saw it.
struct SBox {
    std::string text;
    std::string caption;
    unsigned type;
    bool operator==(const SBox&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const SBox& box) {
    return os << '"' << box.text << "\" / \"" << box.caption << "\" / " << box.type;
}

// The modal hook of one dialog run: message boxes are written down and
// answered with OK; the dialog's own loop runs the test's steps.
class CModalScript {
public:
    explicit CModalScript(std::function<void()> steps)
        : m_steps(std::move(steps)), m_hook([this](const Platform::CModalView& view) {
              if (!view.messageBox) {
                  if (m_steps)
                      std::exchange(m_steps, {})();
                  return;
              }
              boxes.push_back({view.text, view.caption, view.type});
              if (onBox)
                  onBox();
              Platform::EndDialog(view.handle, Platform::IDOK);
          }) {}

    std::vector<SBox> boxes;
    // Runs as each box opens.
    std::function<void()> onBox;

private:
    std::function<void()> m_steps;
    HookScope m_hook;
};

inline QLineEdit& Edit(const QWidget& dialog, int id) {
    return *qobject_cast<QLineEdit*>(Platform::FindControl(dialog, id));
}
inline QComboBox& Combo(const QWidget& dialog, int id) {
    return *qobject_cast<QComboBox*>(Platform::FindControl(dialog, id));
}
inline QAbstractButton& Button(const QWidget& dialog, int id) {
    return *qobject_cast<QAbstractButton*>(Platform::FindControl(dialog, id));
}
inline void SetText(const QWidget& dialog, int id, const std::string& text) {
    Edit(dialog, id).setText(QString::fromStdString(text));
}
inline void Click(const QWidget& dialog, int id) {
    QTest::mouseClick(&Button(dialog, id), Qt::LeftButton);
}
// Chooses the item as the player does, with its notification.
inline void Choose(QComboBox& combo, const QString& text) {
    const int index = combo.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}

// Keeps the test's connections open and counts the messages they received,
// by type id, on the connection threads.
class CCountingSink : public CPkConnectionEventSink {
public:
    ~CCountingSink() override { DetachAll(); }
    using CPkConnectionEventSink::DetachAll;
    void OnConnecting(CGameConnection*) override {}
    void OnConnected(CGameConnection*) override {}
    void OnDisconnected(CGameConnection*) override {}
    void OnMessage(CGameConnection*, const Poker::CMessage& message) override {
        std::lock_guard lock(m_mutex);
        ++m_received[message.TypeId()];
    }
    void OnError(CGameConnection*, const std::string&) override {}

    int Received(int typeId) {
        std::lock_guard lock(m_mutex);
        return m_received[typeId];
    }

private:
    std::mutex m_mutex;
    std::map<int, int> m_received;
};

// The default skin, and on demand a scripted server with one connection to
// it, which the fixture's own sink keeps open for the test.
class CAccountFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InitTextConverters();
        TheSkinResources.Load(SKIN_SOURCE_DIR);
        ASSERT_TRUE(m_folder.isValid());
    }
    void TearDown() override {
        m_sink.DetachAll();
        if (m_server) {
            EXPECT_TRUE(CGameConnection::WaitForAllThreads(5s));
            for (auto& server : m_servers)
                server->Stop();
            CleanupSockets();
        }
        TheSkinResources.Release();
    }

    // Starts one server per scenario, all trusted by the client; the first
    // is m_server.
    void StartServers(std::vector<TestServer::CScenario> scenarios) {
        std::string cas;
        for (auto& scenario : scenarios) {
            auto& server = *m_servers.emplace_back(
                std::make_unique<TestServer::CTestServer>(std::move(scenario)));
            server.Start();
            cas += server.Certificate().CaPem();
        }
        m_server = m_servers.front().get();
        const std::string ca = (m_folder.path() + "/ca.pem").toStdString();
        std::ofstream(ca) << cas;
        StartupSockets(true, false, ca);
    }
    CGameConnection* Connect(std::size_t server, int cookie = 1) {
        CConnectionTimings quick;
        quick.pollSlice = 20ms;
        quick.pauseStep = 10ms;
        quick.stopWriteGrace = 100ms;
        quick.readFailurePauseSteps = quick.connectFailurePauseSteps = 5;
        return CGameConnection::GetOrCreate("127.0.0.1", m_servers[server]->Port(), &m_sink, cookie,
                                            quick);
    }
    // One server and the lobby connection to it.
    CGameConnection* StartServer(TestServer::CScenario scenario) {
        StartServers({std::move(scenario)});
        return Connect(0);
    }

    // The requests of that type the server read, once there are count.
    static std::vector<TestServer::SReceivedMessage> Requests(const TestServer::CTestServer& server,
                                                              const std::string& type,
                                                              std::size_t count = 1) {
        std::vector<TestServer::SReceivedMessage> found;
        server.Log().WaitUntil(
            [&](const TestServer::CTrafficLog::Records& records) {
                found.clear();
                for (const auto& record : records)
                    for (const auto& message : record.messages)
                        if (message.typeName == type)
                            found.push_back(message);
                return found.size() >= count;
            },
            5s);
        return found;
    }
    std::vector<TestServer::SReceivedMessage> Requests(const std::string& type,
                                                       std::size_t count = 1) const {
        return Requests(*m_server, type, count);
    }

    QTemporaryDir m_folder;
    std::vector<std::unique_ptr<TestServer::CTestServer>> m_servers;
    TestServer::CTestServer* m_server = nullptr;
    CCountingSink m_sink;
};

// Waits, running the event loop, until the condition holds.
inline bool WaitFor(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 5000);
}

} // namespace AccountTest

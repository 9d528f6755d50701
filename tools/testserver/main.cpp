// pkr-testserver: the scripted lobby server on 127.0.0.1, or the demo
// world's lobby, game and tournament servers. Prints a line
// "listening 127.0.0.1:PORT" per server once clients can connect, and runs
// until SIGINT or SIGTERM.
#include "protocol/MessageFactory.h"
#include "tools/testserver/TestServer.h"
#include "tools/testserver/demo/DemoServers.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <pthread.h>
#include <string>

namespace {

constexpr const char* Usage =
    "usage: pkr-testserver [--port N] [--scenario FILE.json] [--ca-out FILE]\n"
    "                      [--cert FILE --key FILE] [--trace]\n"
    "       pkr-testserver --world FILE.json [--pace F] [--ca-out FILE] [--trace]\n"
    "  --port N       port on 127.0.0.1; 0 (the default) picks a free one\n"
    "  --scenario F   what to answer (JSON); without it the server only listens\n"
    "  --ca-out F     write the CA of the made certificate here (PEM) for clients to trust\n"
    "  --cert/--key F serve this PEM certificate chain and key instead of a made one\n"
    "  --trace        one line per connection event on stderr\n"
    "  --world F      serve the demo world: lines \"listening 127.0.0.1:PORT lobby\",\n"
    "                 \"... game\" and \"... tournament\"\n"
    "  --pace F       the world's waits times F (0.05: twenty times faster)\n";

// An empty string means the option was not given; the checks in ParseArguments and Serve rely on
// that.
struct SOptions {
    std::uint16_t port = 0;
    std::string scenario, caOut, certificate, key, world;
    double pace = 1.0;
    bool trace = false;
};

// Gives nullopt for an unknown option, a missing value or a combination that cannot be served;
// main then prints the usage.
std::optional<SOptions> ParseArguments(int argc, char** argv) {
    SOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // The only option without a value, so it is handled before the test that a value follows.
        if (name == "--trace") {
            options.trace = true;
            continue;
        }
        if (i + 1 >= argc)
            return std::nullopt;
        // Takes the next argument whatever it looks like: in "--port --trace" the value is
        // "--trace", which then fails as a number.
        const std::string value = argv[++i];
        if (name == "--port") {
            char* end = nullptr;
            const unsigned long port = std::strtoul(value.c_str(), &end, 10);
            // The empty value needs its own test, because strtoul leaves end at the terminating
            // zero there too. "80x" stops at the x, and 65536 is over the range that fits the cast
            // below.
            if (value.empty() || *end || port > 65535)
                return std::nullopt;
            options.port = static_cast<std::uint16_t>(port);
        } else if (name == "--world") {
            options.world = value;
        } else if (name == "--pace") {
            char* end = nullptr;
            options.pace = std::strtod(value.c_str(), &end);
            // Written as a negated comparison so that NaN, which strtod accepts, is refused along
            // with zero and negative numbers.
            if (value.empty() || *end || !(options.pace > 0))
                return std::nullopt;
        } else if (name == "--scenario") {
            options.scenario = value;
        } else if (name == "--ca-out") {
            options.caOut = value;
        } else if (name == "--cert") {
            options.certificate = value;
        } else if (name == "--key") {
            options.key = value;
        } else {
            return std::nullopt;
        }
    }
    // The certificate and the key come together or not at all.
    if (options.certificate.empty() != options.key.empty())
        return std::nullopt;
    if (!options.certificate.empty() && !options.caOut.empty())
        return std::nullopt; // a loaded certificate has no CA made here
    // A scenario and a chosen port belong to the single server. "--port 0" passes beside --world,
    // as it equals the default.
    if (!options.world.empty() && (!options.scenario.empty() || options.port != 0))
        return std::nullopt;
    return options;
}

int ServeWorld(const SOptions& options, TestServer::CTestCertificate certificate,
               const sigset_t& stopSignals) {
    using namespace TestServer;
    CDemoWorld world = CDemoWorld::FromFile(options.world);
    world.pace.scale = options.pace;
    CDemoServers servers(std::move(world), std::move(certificate), TheMessageFactory);
    if (options.trace)
        servers.SetTrace(&std::cerr);
    // The ports are read after Start. The endl at the end flushes, so a program reading through a
    // pipe gets the lines while this one waits.
    servers.Start();
    std::cout << "listening 127.0.0.1:" << servers.LobbyPort() << " lobby\n"
              << "listening 127.0.0.1:" << servers.GamePort() << " game\n"
              << "listening 127.0.0.1:" << servers.TournamentPort() << " tournament" << std::endl;
    int signal = 0;
    // A stop signal that came during startup is still pending, since it is blocked, and makes this
    // return at once.
    sigwait(&stopSignals, &signal);
    servers.Stop();
    return 0;
}

int Serve(const SOptions& options, const sigset_t& stopSignals) {
    using namespace TestServer;
    // Made or loaded once here and then moved into whichever server runs.
    CTestCertificate certificate = options.certificate.empty()
                                       ? CTestCertificate::Make()
                                       : CTestCertificate::Load(options.certificate, options.key);
    // Written before any "listening" line, so a client that waits for that line finds the CA file
    // complete.
    if (!options.caOut.empty())
        certificate.WriteCa(options.caOut);
    if (!options.world.empty())
        return ServeWorld(options, std::move(certificate), stopSignals);
    CScenario scenario =
        options.scenario.empty() ? CScenario() : CScenario::FromFile(options.scenario);
    CTestServer server(std::move(scenario), std::move(certificate), TheMessageFactory);
    if (options.trace)
        server.SetTrace(&std::cerr);
    server.Start(options.port);
    std::cout << "listening 127.0.0.1:" << server.Port() << std::endl;
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}

} // namespace

// Exit codes: 0 after a stop signal, 1 for an exception while loading or serving, 2 for wrong
// arguments.
int main(int argc, char** argv) {
    const auto options = ParseArguments(argc, argv);
    if (!options) {
        std::cerr << Usage;
        return 2;
    }
    // Blocked before any thread starts, so every thread inherits the mask
    // and only sigwait below takes the stop signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        return Serve(*options, stopSignals);
    } catch (const std::exception& e) {
        std::cerr << "pkr-testserver: " << e.what() << "\n";
        return 1;
    }
}

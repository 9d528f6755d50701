/*
 * Prepares the process for socket use and holds one OpenSSL context for the client role and one
 * for the server role. StartupSockets frees the previous pair and makes the contexts asked for; a
 * side that fails keeps a null context and the error text that SslContextError returns. The
 * accessors hand out the raw pointers without a lock, so startup has to be over before connection
 * threads ask for them.
 */
#include "net/SocketStartup.h"

#include "net/SocketErrors.h"
#include "net/SslErrorText.h"

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <openssl/err.h>
#include <openssl/ssl.h>

namespace {

struct SslSide {
    SSL_CTX* context = nullptr;
    std::string error;
};

// Written only by StartupSockets and CleanupSockets (see the header), read by
// the connection threads that start afterwards.
SslSide ClientSide;
SslSide ServerSide;

// SSL_CTX_free accepts nullptr and the side is reset afterwards, so freeing it twice does no harm.
void Free(SslSide& side) {
    SSL_CTX_free(side.context);
    side = SslSide{};
}

// By default SIGPIPE ends the process when it writes to a connection the peer has closed; ignored,
// the write fails with EPIPE instead. A handler that is already installed stays.
void IgnoreSigpipe() {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
}

SslSide MakeContext(const SSL_METHOD* method) {
    SslSide side;
    // Old entries in this thread's error queue would otherwise show up in the text of a failure
    // below.
    ERR_clear_error();
    side.context = SSL_CTX_new(method);
    if (!side.context) {
        side.error = SslLibraryErrorText();
        return side;
    }
    SSL_CTX_set_min_proto_version(side.context, TLS1_2_VERSION);
    // The socket is non-blocking: a write may be taken in parts, each resumed
    // from where the last one ended.
    SSL_CTX_set_mode(side.context,
                     SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    return side;
}

SslSide MakeClientContext(const std::string& caFile) {
    SslSide side = MakeContext(TLS_client_method());
    if (!side.context)
        return side;
    SSL_CTX_set_verify(side.context, SSL_VERIFY_PEER, nullptr);
    // A machine without a system store still trusts the configured file.
    SSL_CTX_set_default_verify_paths(side.context);
    // Whatever the default paths left in the queue must not appear in the message about the CA
    // file.
    ERR_clear_error();
    if (!caFile.empty() &&
        SSL_CTX_load_verify_locations(side.context, caFile.c_str(), nullptr) != 1) {
        // Built and held apart first, because Free resets the whole side, its error included.
        std::string error = "Cannot load the CA file \"" + caFile + "\": " + SslLibraryErrorText();
        Free(side);
        side.error = std::move(error);
    }
    return side;
}

} // namespace

std::string SslLibraryErrorText() {
    return OpenSslErrorText(SocketErrorText(-1));
}

void StartupSockets(bool clientSsl, bool serverSsl, const std::string& clientCaFile) {
    IgnoreSigpipe();
    Free(ClientSide);
    Free(ServerSide);
    if (!clientSsl && !serverSsl)
        return;
    OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    if (clientSsl)
        ClientSide = MakeClientContext(clientCaFile);
    if (serverSsl)
        ServerSide = MakeContext(TLS_server_method());
}

void CleanupSockets() {
    Free(ClientSide);
    Free(ServerSide);
}

SSL_CTX* ClientSslContext() {
    return ClientSide.context;
}
SSL_CTX* ServerSslContext() {
    return ServerSide.context;
}

std::string SslContextError(bool client) {
    const std::string& error = client ? ClientSide.error : ServerSide.error;
    // A side that recorded no error, for example one never asked for, gives "Error -1."
    return error.empty() ? SocketErrorText(-1) : error;
}

#pragma once

#include <openssl/types.h>
#include <string>

// Process-wide start and end of the socket layer. Both run on the
// user-interface thread: StartupSockets before any socket exists,
// CleanupSockets after every socket is gone.
//
// StartupSockets ignores SIGPIPE (unless the process installed a handler), so
// a write to a closed peer is an error and never ends the process. With
// clientSsl it makes the client SSL context: any TLS version from 1.2 up, the
// server's certificate verified against the system's trust store and, when
// clientCaFile is not empty, the authorities in that PEM file as well. A
// context that cannot be made stays null; its error text is thrown by the
// first connect that needs it. With serverSsl it makes the server context
// likewise. Calling it again replaces the contexts.
void StartupSockets(bool clientSsl, bool serverSsl, const std::string& clientCaFile = {});
void CleanupSockets();

// The contexts made by StartupSockets (null when none), and the text of the
// failure that left one null ("Error -1." when nothing failed).
SSL_CTX* ClientSslContext();
SSL_CTX* ServerSslContext();
std::string SslContextError(bool client);

// The SSL library's text for its oldest queued error, which it clears;
// "Error -1." when none is queued.
std::string SslLibraryErrorText();

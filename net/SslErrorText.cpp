/*
 * Saves one OpenSSL error code before clearing the queue, then formats it.
 */
#include "net/SslErrorText.h"

#include <openssl/err.h>

std::string OpenSslErrorText(const std::string& fallback) {
    const unsigned long code = ERR_get_error();
    // Leftover entries would be reported as a later failure's cause.
    ERR_clear_error();
    if (code == 0)
        return fallback;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

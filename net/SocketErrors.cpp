/*
 * Translates errno values and getaddrinfo results into Winsock codes, and such codes back into
 * message texts. The same two tables serve both directions: the SocketErrorFrom functions search
 * them by err, SocketErrorText by code. The first matching row wins, so the order of rows matters
 * where a code occurs twice.
 */
#include "net/SocketErrors.h"

#include "platform/core/SystemError.h"

#include <cerrno>
#include <cstring>
#include <netdb.h>

namespace {

struct ErrnoCode {
    int err;
    int code;
};

// Winsock code for each errno. EPIPE is what Linux reports for a send after the
// peer reset the connection, where Winsock reports the reset itself; it comes
// after ECONNRESET so that 10054 reads as "Connection reset by peer".
constexpr ErrnoCode ErrnoCodes[] = {
    {EINTR, 10004},           {EBADF, 10009},        {EACCES, 10013},
    {EFAULT, 10014},          {EINVAL, 10022},       {EMFILE, 10024},
    {EWOULDBLOCK, 10035},     {EINPROGRESS, 10036},  {EALREADY, 10037},
    {ENOTSOCK, 10038},        {EDESTADDRREQ, 10039}, {EMSGSIZE, 10040},
    {EPROTOTYPE, 10041},      {ENOPROTOOPT, 10042},  {EPROTONOSUPPORT, 10043},
    {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045},   {EPFNOSUPPORT, 10046},
    {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},   {EADDRNOTAVAIL, 10049},
    {ENETDOWN, 10050},        {ENETUNREACH, 10051},  {ENETRESET, 10052},
    {ECONNABORTED, 10053},    {ECONNRESET, 10054},   {EPIPE, 10054},
    {ENOBUFS, 10055},         {EISCONN, 10056},      {ENOTCONN, 10057},
    {ESHUTDOWN, 10058},       {ETOOMANYREFS, 10059}, {ETIMEDOUT, 10060},
    {ECONNREFUSED, 10061},    {ELOOP, 10062},        {ENAMETOOLONG, 10063},
    {EHOSTDOWN, 10064},       {EHOSTUNREACH, 10065}, {ENOTEMPTY, 10066},
    {EUSERS, 10068},          {EDQUOT, 10069},       {ESTALE, 10070},
    {EREMOTE, 10071},
};

// Winsock's name-service codes and the resolver results they stand for.
constexpr ErrnoCode ResolverCodes[] = {
    {EAI_NONAME, SocketError::HostNotFound},
    {EAI_AGAIN, SocketError::TryAgain},
    {EAI_FAIL, SocketError::NoRecovery},
    {EAI_NODATA, SocketError::NoData},
};

// The array reference carries the table's length, so one template serves both tables. The returned
// pointer stays valid because the tables live as long as the program.
template <std::size_t N> const ErrnoCode* FindByCode(const ErrnoCode (&table)[N], int code) {
    for (const ErrnoCode& entry : table)
        if (entry.code == code)
            return &entry;
    return nullptr;
}

template <std::size_t N> const ErrnoCode* FindByErr(const ErrnoCode (&table)[N], int err) {
    for (const ErrnoCode& entry : table)
        if (entry.err == err)
            return &entry;
    return nullptr;
}

} // namespace

int SocketErrorFromErrno(int err) {
    // EAGAIN has the same value as EWOULDBLOCK on Linux, so it too becomes 10035.
    const ErrnoCode* entry = FindByErr(ErrnoCodes, err);
    return entry ? entry->code : err;
}

int SocketErrorFromResolver(int result, int err) {
    // EAI_SYSTEM only says that the reason is in errno, so the caller has to save errno before
    // another call changes it.
    if (result == EAI_SYSTEM)
        return SocketErrorFromErrno(err);
    if (result == EAI_FAMILY)
        return SocketErrorFromErrno(EAFNOSUPPORT);
    const ErrnoCode* entry = FindByErr(ResolverCodes, result);
    // A result without a row, such as EAI_MEMORY, is reported as 11003.
    return entry ? entry->code : SocketError::NoRecovery;
}

std::string SocketErrorText(int code) {
    std::string text;
    // 11001 gives the resolver's text for EAI_NONAME, 10054 the system's text for ECONNRESET, and
    // 2 is read as a plain errno. 10067 is in neither table and not below 10000, so it ends as
    // "Error 10067."
    if (const ErrnoCode* entry = FindByCode(ResolverCodes, code))
        text = gai_strerror(entry->err);
    else if (const ErrnoCode* entry = FindByCode(ErrnoCodes, code))
        text = Platform::SystemErrorText(entry->err);
    else if (code >= 0 && code < 10000)
        text = Platform::SystemErrorText(code);
    return text.empty() ? "Error " + std::to_string(code) + "." : text;
}

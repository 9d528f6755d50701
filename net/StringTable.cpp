/*
 * Turns a numeric id into its English message by searching a constant array from the front. An id
 * without a row yields a fixed placeholder, so the function returns printable text whatever int it
 * is given.
 */
#include "net/StringTable.h"

namespace {

struct StringEntry {
    int id;
    const char* text;
};

// Rows need no sorting or gapless ids, but the first row with an id wins: a second row for 305
// would never be returned.
constexpr StringEntry Strings[] = {
    {301, "The network time limit has expired."},
    {302, "Invalid URL."},
    {303, "Invalid path or name to save the file."},
    {304, "File name is not specified."},
    {305, "The connection has been terminated."},
    {306, "Invalid FTP command."},
    {307, "Cannot get file info from the server."},
    {308, "No such file."},
    {309, "Cannot write the file (no error description)."},
    {310, "The connection has been terminated by the server."},
    {311, "Cannot get the NTLM security package info."},
    {312, "Cannot initialize the security context."},
    {313, "Incorrect server response."},
    {314, "Cannot decode the authentication info sent by the server."},
    {315, "Challenge response from the server is invalid."},
    {316, "Cannot acquire the client security credentials to logon to the server."},
    {317, "The proxy user name and password required."},
    {318, "The user name and password required."},
    {319, "Cannot encode authentication info to send to the server."},
    {320, "The server requires unsupported authentication method(s)."},
    {321, "Error creating data stream object instance."},
    {322, "Cannot read the loaded file to merge the section files (no error description)."},
    {323, "Cannot launch the section: the server doesn't allow restoration at the required "
          "position."},
    {324, "Number of redirections allowed has been exceeded."},
};

} // namespace

// 301 matches on the first row and 324 on the last; 300 and 325 match nothing and fall through to
// the placeholder.
std::string StringTableText(int id) {
    for (const StringEntry& entry : Strings)
        if (entry.id == id)
            return entry.text;
    return "(error message is not available).";
}

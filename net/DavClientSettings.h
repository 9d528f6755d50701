#pragma once

#include <chrono>
#include <cstddef>

// The bounds of the avatar client's downloads. Avatars are small pictures, so
// a body over maxBodyBytes is refused rather than stored.
struct CDavClientSettings {
    int connectTimeoutSeconds = 10;
    int readTimeoutSeconds = 20;
    // The whole download: a body that trickles in, a byte within every read
    // time-out, is cut off here.
    int downloadTimeoutSeconds = 60;
    std::size_t maxBodyBytes = 512 * 1024;
    // How long the client's destructor waits for running downloads.
    std::chrono::milliseconds exitWait{2000};
};

#pragma once

#include <chrono>

// The waits of a connection's thread. The defaults are the product's; tests
// shorten them so that outages and reconnects take milliseconds.
struct CConnectionTimings {
    // One wait for incoming data, and the longest a stop takes to be noticed
    // by a socket wait.
    std::chrono::milliseconds pollSlice{250};
    // Pauses after a failure are cut into steps of this length, so that a
    // stop ends them early.
    std::chrono::milliseconds pauseStep{50};
    int connectFailurePauseSteps = 100; // 5 s
    int writeFailurePauseSteps = 1000;  // 50 s
    int readFailurePauseSteps = 100;    // 5 s
    // After a connected turn in which nothing arrived.
    std::chrono::milliseconds idleSleep{10};
    // The socket's own time-out for a connect, a handshake, a write, or the
    // rest of a read once data has begun to arrive; also the longest the rest
    // of a frame may take after its first byte.
    std::chrono::milliseconds socketTimeout{20000};
    // How long a write of what is still queued may wait on the socket after
    // the last sink left, so that a final "Logout" is not cut off by the
    // stop; reads and pauses end at once.
    std::chrono::milliseconds stopWriteGrace{1000};
};

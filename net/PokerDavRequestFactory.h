#pragma once

#include "net/DavRequest.h"

#include <cstdint>
#include <memory>
#include <string>

class CCacheFolder;

// Makes the client's requests. It has no state; the one instance is made on
// first use and lives until exit.
class CPokerDavRequestFactory {
public:
    static CPokerDavRequestFactory& Instance();

    // A GET of the player's picture from the avatar store into its place in
    // the cache, with If-Modified-Since, carrying a CPokerDavAvatarData.
    // Reads ClientConfig's DavUrl; user-interface thread.
    std::unique_ptr<CDavRequest> CreateAvatarRequest(std::uint32_t playerId,
                                                     const CCacheFolder& cache) const;

private:
    CPokerDavRequestFactory() = default;
};

// "<player id>.png"
std::string MakeAvatarFileName(std::uint32_t playerId);
// ClientConfig's DavUrl, "avatars/" and the file name.
std::string MakeAvatarUrl(std::uint32_t playerId);

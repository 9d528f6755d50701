/*
 * Builds the request that downloads a player's avatar into the cache. The URL and the cache path
 * are both made from MakeAvatarFileName, so player 42 is "42.png" in either place.
 */
#include "net/PokerDavRequestFactory.h"

#include "net/CacheFolder.h"
#include "net/ClientConfig.h"
#include "net/PokerDavAvatarData.h"
#include "protocol/Numbers.h"

CPokerDavRequestFactory& CPokerDavRequestFactory::Instance() {
    static CPokerDavRequestFactory factory;
    return factory;
}

std::unique_ptr<CDavRequest>
CPokerDavRequestFactory::CreateAvatarRequest(std::uint32_t playerId,
                                             const CCacheFolder& cache) const {
    auto request = std::make_unique<CDavRequest>();
    request->kind = DavGet;
    request->checkModified = true;
    request->userData = std::make_unique<CPokerDavAvatarData>(playerId);
    request->url = MakeAvatarUrl(playerId);
    request->localPath = cache.GetFilePath(MakeAvatarFileName(playerId), false);
    return request;
}

std::string MakeAvatarFileName(std::uint32_t playerId) {
    return UIntToString(playerId) + ".png";
}

std::string MakeAvatarUrl(std::uint32_t playerId) {
    // DavUrl is joined as it stands, so it has to bring its own trailing slash.
    return ClientConfig.DavUrl + "avatars/" + MakeAvatarFileName(playerId);
}

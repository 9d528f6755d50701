#pragma once

#include "net/DavUserData.h"

#include <cstdint>
#include <memory>
#include <string>

// The HTTP method of a request, by the codes the requesters use.
enum DavRequestKind : std::int32_t { DavPut = 0, DavGet = 1, DavDelete = 2 };

// One transfer between a remote file and a local one. Owned by whoever holds
// it: the requester until it hands it to the client, then the running entry.
class CDavRequest {
public:
    virtual ~CDavRequest() = default;

    DavRequestKind kind = DavGet;
    std::string url;            // the full address of the remote file
    std::string localPath;      // the full path of the local file
    bool checkModified = false; // send If-Modified-Since from the local file's time
    std::unique_ptr<CDavUserData> userData;
};

#pragma once

// What a requester attaches to a request so that it can find its own context
// again in the finished request. Owned by the request.
class CDavUserData {
public:
    virtual ~CDavUserData() = default;
};

#pragma once

class COrbSockBuf;

// Asked by the stream buffer before it reads from or writes to the socket;
// setting abort gives the read or write up, reported as end of file.
class COrbSockBufEvents {
public:
    virtual ~COrbSockBufEvents() = default;

    virtual void BeforeRead(COrbSockBuf* buffer, bool& abort) = 0;
    virtual void BeforeWrite(COrbSockBuf* buffer, bool& abort) = 0;
};

#pragma once

class ISocket;

// Told when the connection comes up (on the connecting thread) and when it is lost (on the thread
// that closed it, mostly the worker). The connection ignores the results.
class ISocketCallBack {
public:
    virtual int OnConnected(ISocket* socket) = 0;
    virtual int OnClosed(ISocket* socket) = 0;

protected:
    virtual ~ISocketCallBack() = default;
};

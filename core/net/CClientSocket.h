#pragma once
#include <cstdint>

#include "engine/base/CCObject.h"
#include "core/net/ISocket.h"
#include "core/net/ISocketCallBack.h"

// The process-wide front of the one game-server connection: owns the connection object and
// forwards to it. Main thread only, as the operations it forwards to.
class CClientSocket : public ISocketCallBack, public cocos2d::CCObject {
public:
    // Made, with its connection, on the first call; never freed (Stop ends the connection's thread).
    static CClientSocket* GetInstance();

    // 1 when the report concerns this front's own connection, else 0. Never registered: the
    // global state is the connection's callback.
    int OnConnected(ISocket* socket) override;
    int OnClosed(ISocket* socket) override;
    ~CClientSocket() override;

    virtual int Start();
    // Shutdown: closes the connection quietly, clears the callback and ends the worker thread
    // (waiting for it), so nothing runs on it while the program frees what it reported to.
    // Every operation is refused afterwards until Start makes a fresh connection object.
    void Stop();
    virtual int Connect(uint32_t address, uint16_t port);
    virtual int ConnectHost(const char* host, uint16_t port);
    virtual int32_t SendCmd(uint16_t mainCmd, uint16_t subCmd);
    virtual int32_t Send(uint16_t mainCmd, uint16_t subCmd, const void* body, int length);
    // Hands out a message only while connected: messages of an earlier connection wait for the next.
    virtual int Recv(uint16_t* mainCmd, uint16_t* subCmd, void* buffer, uint16_t* length);
    virtual int Close(int reason);
    virtual int SetCallback(ISocketCallBack* callback);
    virtual int ClearCallback();
    virtual int GetState();
    virtual uint32_t GetAverageDelay();
    virtual ISocket* GetSocket();

private:
    CClientSocket();

    ISocket* m_socket;
};

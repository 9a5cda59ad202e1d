#pragma once
#include <cstdint>

#include "core/net/ISocketCallBack.h"

// The client's single TCP connection to a game server. All operations are for the main thread;
// one worker thread does the socket reads and writes.
class ISocket {
public:
    // Send's refusal.
    static constexpr int32_t kSendRefused = static_cast<int32_t>(0x80004005u);
    // GetState values.
    static constexpr int kStateClosed = 0;
    static constexpr int kStateConnected = 2;
    // Close reasons: a loss (reported to the callback) or the program's own close (quiet).
    static constexpr int kCloseQuiet = 0;
    static constexpr int kCloseLost = 1;

    virtual int AddRef() = 0;
    virtual int Release() = 0;
    virtual int StartThread() = 0;
    // `address` in network order, `port` in host order. 1 when connected, -1 on failure.
    virtual int Connect(uint32_t address, uint16_t port) = 0;
    virtual int ConnectHost(const char* host, uint16_t port) = 0;
    virtual int32_t SendCmd(uint16_t mainCmd, uint16_t subCmd) = 0;
    // 0 when queued, kSendRefused when not connected or the body is 4084 bytes or more.
    virtual int32_t Send(uint16_t mainCmd, uint16_t subCmd, const void* body, int length) = 0;
    // Takes the oldest message; `buffer` holds 4096 bytes. 1 when taken, 0 when closed or empty.
    virtual int Recv(uint16_t* mainCmd, uint16_t* subCmd, void* buffer, uint16_t* length) = 0;
    virtual int Close(int reason) = 0;
    virtual int SetCallback(ISocketCallBack* callback) = 0;
    virtual int ClearCallback() = 0;
    virtual int GetState() = 0;
    virtual uint32_t GetIp() = 0;
    virtual uint16_t GetPort() = 0;
    virtual void Reserved14() = 0;
    // Round-trip estimate in ms.
    virtual uint32_t GetAverageDelay() = 0;
    virtual void ClearQueues() = 0;
    virtual int GetSendQueueCount() = 0;
    virtual int GetRecvQueueCount() = 0;

protected:
    virtual ~ISocket() = default;
};

/*
 * Forwards each operation to one reference-counted connection object, or gives a fixed refusal
 * when there is none. Start makes the object if needed and starts its worker thread; Stop
 * detaches, closes and releases it, after which Start can begin again with a new one. Since
 * m_socket may be null at any call, each forwarder tests it first.
 */
#include "core/net/CClientSocket.h"

#include "core/net/CSocketImp.h"

CClientSocket* CClientSocket::GetInstance() {
    static CClientSocket* instance = new CClientSocket();
    return instance;
}

CClientSocket::CClientSocket() : m_socket(CSocketImp::Create()) {}

CClientSocket::~CClientSocket() {
    // Gives up this front's reference only; the connection object frees its own resources with the
    // last one.
    if (m_socket) m_socket->Release();
    m_socket = nullptr;
}

// The null test matters while there is no connection object: a null report would otherwise equal
// m_socket and count as its own.
int CClientSocket::OnConnected(ISocket* socket) { return socket && socket == m_socket ? 1 : 0; }

int CClientSocket::OnClosed(ISocket* socket) { return socket && socket == m_socket ? 1 : 0; }

// A connection object that could not be made (no descriptors left) leaves every operation refused.
int CClientSocket::Start() {
    // Covers both a restart after Stop and a first creation that failed.
    if (!m_socket) m_socket = CSocketImp::Create();
    if (m_socket) m_socket->StartThread();
    return 1;
}

void CClientSocket::Stop() {
    ISocket* socket = m_socket;
    if (!socket) return;
    // Cleared first, so a call that comes back through this front during the shutdown is refused.
    m_socket = nullptr;
    // Waits for a report running on another thread, so the callback is no longer in use when Stop
    // returns.
    socket->ClearCallback();
    socket->Close(ISocket::kCloseQuiet);
    // The last reference: the connection object joins its worker before it goes.
    socket->Release();
}

int CClientSocket::Connect(uint32_t address, uint16_t port) {
    // The same -1 as a failed connect, so callers need no separate case.
    return m_socket ? m_socket->Connect(address, port) : -1;
}

int CClientSocket::ConnectHost(const char* host, uint16_t port) {
    return m_socket ? m_socket->ConnectHost(host, port) : -1;
}

int32_t CClientSocket::SendCmd(uint16_t mainCmd, uint16_t subCmd) {
    return m_socket ? m_socket->SendCmd(mainCmd, subCmd) : ISocket::kSendRefused;
}

int32_t CClientSocket::Send(uint16_t mainCmd, uint16_t subCmd, const void* body, int length) {
    return m_socket ? m_socket->Send(mainCmd, subCmd, body, length) : ISocket::kSendRefused;
}

int CClientSocket::Recv(uint16_t* mainCmd, uint16_t* subCmd, void* buffer, uint16_t* length) {
    if (!m_socket || m_socket->GetState() != ISocket::kStateConnected) return 0;
    return m_socket->Recv(mainCmd, subCmd, buffer, length);
}

int CClientSocket::Close(int reason) { return m_socket ? m_socket->Close(reason) : 0; }

int CClientSocket::SetCallback(ISocketCallBack* callback) {
    return m_socket ? m_socket->SetCallback(callback) : 0;
}

int CClientSocket::ClearCallback() { return m_socket ? m_socket->ClearCallback() : 0; }

// Reads as closed without an object, in line with the refusals of the operations.
int CClientSocket::GetState() { return m_socket ? m_socket->GetState() : ISocket::kStateClosed; }

uint32_t CClientSocket::GetAverageDelay() { return m_socket ? m_socket->GetAverageDelay() : 0; }

ISocket* CClientSocket::GetSocket() { return m_socket; }

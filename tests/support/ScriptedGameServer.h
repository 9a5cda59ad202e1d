#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "localserver/net/ServerCipher.h"

namespace testsupport {

// A game server on loopback for the connection's tests. It speaks the server's side of the
// framing and cipher: takes the key word of each connection's first packet and resets its streams,
// records every deciphered message, answers heartbeats (unless told not to) and sends scripted
// replies whole, split over several writes or several in one write. One client at a time; a new
// connection replaces the previous one.
class ScriptedGameServer {
public:
    struct Message {
        int connection = 0;  // 1 for the first accepted connection
        localserver::ServerCipher::Plain packet;
    };
    struct Reply {
        uint16_t mainCmd;
        uint16_t subCmd;
        std::vector<uint8_t> body;
    };

    ScriptedGameServer();
    ~ScriptedGameServer();
    ScriptedGameServer(const ScriptedGameServer&) = delete;
    ScriptedGameServer& operator=(const ScriptedGameServer&) = delete;

    uint16_t port() const { return m_port; }
    uint32_t address() const;  // 127.0.0.1 in network order

    void SetAnswerHeartbeats(bool answer);
    // Called while a reply is written in pieces: with 0 before the first piece, then with the
    // bytes written so far after each piece but the last. It returns once the client has read
    // them (false when it gave up), so that each piece reaches the client's reads apart. Without
    // a gate the writer only pauses between pieces.
    void SetPieceGate(std::function<bool(size_t written)> gate);
    // While off, the server leaves the client's bytes unread, so that the client's writes back up.
    void SetReading(bool reading);

    // Bounded waits (real time); false when the time passed first.
    bool WaitForConnections(int count, int timeoutMs = 5000);
    bool WaitForPeerCloses(int count, int timeoutMs = 5000);
    // Waits until `count` messages other than heartbeats (or, with `heartbeats`, heartbeats) arrived.
    bool WaitForMessages(size_t count, bool heartbeats = false, int timeoutMs = 5000);

    // Waits until `done` holds for the messages received so far.
    bool WaitUntil(const std::function<bool(const std::vector<Message>&)>& done, int timeoutMs = 5000);
    // Waits for a message of `connection` with these commands.
    bool WaitFor(int connection, uint16_t mainCmd, uint16_t subCmd, int timeoutMs = 5000);

    std::vector<Message> Messages() const;           // everything, in arrival order
    std::vector<Message> NonHeartbeats() const;
    std::vector<Message> Heartbeats() const;
    int Connections() const;
    int PeerCloses() const;

    // Replies on the current connection. `cuts` are offsets at which a new write starts; each piece
    // is one write (TCP_NODELAY), and the piece gate holds the next one back until the client read it.
    bool Send(uint16_t mainCmd, uint16_t subCmd, const std::vector<uint8_t>& body,
              const std::vector<size_t>& cuts = {});
    bool SendMerged(const std::vector<Reply>& replies);
    // Bytes as they stand (malformed frames). Leaves the streams alone.
    bool SendRaw(const std::vector<uint8_t>& bytes, const std::vector<size_t>& cuts = {});
    // Enciphers a reply, advancing the stream, without writing it: for frames that SendRaw
    // combines with other bytes.
    std::vector<uint8_t> Encode(uint16_t mainCmd, uint16_t subCmd, const std::vector<uint8_t>& body);

    // Ends the current connection: `reset` aborts it (RST), otherwise an orderly close (FIN).
    void CloseClient(bool reset);

private:
    void Loop();
    void OnReadable();
    void DropClient();  // server thread
    bool WriteLocked(const std::vector<uint8_t>& bytes, const std::vector<size_t>& cuts);
    void RunOnServer(std::function<void()> task);

    int m_listen = -1;
    uint16_t m_port = 0;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    bool m_stop = false;
    std::thread m_thread;

    // m_lock guards everything below; the client descriptor is closed only on the server thread.
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    int m_client = -1;
    bool m_keyed = false;
    bool m_answerHeartbeats = true;
    bool m_reading = true;
    std::function<bool(size_t)> m_gate;
    localserver::ServerCipher m_cipher;
    std::vector<uint8_t> m_pending;
    std::vector<Message> m_messages;
    int m_connections = 0;
    int m_peerCloses = 0;
    std::deque<std::function<void()>> m_tasks;
};

} // namespace testsupport

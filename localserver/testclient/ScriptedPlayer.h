#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "localserver/protocol/Bodies.h"

class ISocket;

namespace localserver {

// A player for the server's tests and bench, made of the client's own connection (CSocketImp):
// it logs in at the hall, enters a room, gets seated and plays whole games, with the card rules
// when the server leaves the turns to it (lead the lowest rank, answer with the hint). Every wait
// is bounded. One thread drives it.
class ScriptedPlayer {
public:
    struct Message {
        uint16_t mainCmd = 0;
        uint16_t subCmd = 0;
        Bytes body;
    };

    ScriptedPlayer(std::string account, std::string password);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    bool Connect(uint16_t port);
    void Close();
    bool Connected() const;
    bool Send(uint16_t mainCmd, uint16_t subCmd, const Bytes& body = Bytes());

    // Takes messages until one with these commands arrives (kept in the history like the rest).
    bool WaitFor(uint16_t mainCmd, uint16_t subCmd, Message* out = nullptr, int timeoutMs = 5000);
    // Takes what has arrived, without waiting.
    void Drain();
    // Until the connection closes.
    bool WaitClosed(int timeoutMs = 5000);

    // 1/10 → 1/100 → 1/11 → 1/111 or 1/110 (then `redirectPort` gets the room's port).
    bool LoginHall(uint16_t hallPort, uint16_t* redirectPort = nullptr, uint16_t* redirectRoom = nullptr);
    // 3/10 → 3/100 on the room's port; with `askSeat`, 3/15 → 3/110 and the three 4/120.
    bool EnterRoom(uint16_t roomPort, bool askSeat = true);
    // Ready (4/10) and play until `games` results (100/17) arrived; false on a time-out or a
    // closed connection. Plays its own turns unless the server plays them.
    bool PlayGames(int games, int timeoutMs = 30000, bool sendReady = true);

    int32_t UserId() const { return m_userId; }
    int Chair() const { return m_chair; }
    uint16_t TableId() const { return m_table; }
    const std::vector<Message>& History() const { return m_history; }
    std::vector<Message> Received(uint16_t mainCmd, uint16_t subCmd) const;
    int Results() const { return m_results; }
    void ForgetHistory() { m_history.clear(); }

private:
    bool Take(Message& out);
    void Track(const Message& m);  // follows the seat and the game, and moves when it is our turn

    std::string m_account;
    std::string m_password;
    ISocket* m_socket = nullptr;
    std::vector<Message> m_history;
    int32_t m_userId = 0;
    int m_chair = -1;
    uint16_t m_table = 0;
    int m_results = 0;
    // The game as we see it.
    std::vector<uint8_t> m_hand;
    bool m_autoPlay = false;
    int m_lord = -1;
    bool m_lastValid = false;
    std::vector<uint8_t> m_lastCards;
    int m_lastChair = -1;
    bool m_bomb = false;
};

} // namespace localserver

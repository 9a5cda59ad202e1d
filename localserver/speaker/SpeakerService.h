#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "localserver/Players.h"
#include "localserver/net/ServerLoop.h"

namespace localserver {

// The loudspeaker: a player spends one item 11 with 51/2 {11, 1, own id, text} (on the hall or a
// room connection) and the text goes to every signed-in connection, hall and rooms, as 0/110 in
// the player's name. The sender gets 51/103 and the balances 53/100 as for any item; without a
// loudspeaker, 51/102 with code 1 and nothing is broadcast. The text arrives as the client's field
// held it (UTF-8) and goes out in the servers' code page (GBK). A loudspeaker aimed at another
// player, with no text, or with a text that is not UTF-8 is logged as a client error; nothing is
// spent then. Loop thread only.
class SpeakerService {
public:
    static constexpr int32_t kItemId = 11;
    static constexpr int32_t kPlayerColour = 0xFFD700;

    explicit SpeakerService(ServerLoop& loop) : m_loop(loop) {}

    // A connection whose player signed in (hall or room) hears the broadcasts until it closes.
    void Join(int connection, int32_t userId);
    void Leave(int connection);

    // 51/2 of item 11 from a signed-in player; `role` names the service for the log.
    void Use(const std::string& role, int connection, Player& player, const body::UseItem& use, const Bytes& body);
    // A room's 51/2: only the loudspeaker is served there.
    void UseFromRoom(const std::string& role, int connection, Player& player, const Bytes& body);

private:
    ServerLoop& m_loop;
    std::map<int, int32_t> m_listeners;  // connection -> user id
};

} // namespace localserver

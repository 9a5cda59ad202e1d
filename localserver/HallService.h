#pragma once
#include <map>
#include <string>
#include <vector>

#include "localserver/Players.h"
#include "localserver/RoomCatalog.h"
#include "localserver/net/ServerLoop.h"

namespace localserver {

// The hall server: the account query 1/10 → 1/100 (a new account makes a new player for the
// run), the login 1/11 → 1/111 or, while a game of the player still runs, 1/110 to that room;
// heartbeats, one echo request, a welcome toast (0/100) and a loudspeaker line (0/110) after the
// login, 51/2 (an item used: one taken, 51/103 and the balances 53/100, or 51/102 when none is
// held), 51/3 (an exchange for real goods: checked, one taken, 51/107 and 53/100), 50/2 (the missions the player takes on: checked and logged) and 2/12 (the player leaves for
// a room: logged, not answered). A player who logs in with less than 2000 gold gets 1000 free gold,
// three times a run: the login's profile already holds it, and 2/170 and 2/100 follow the login.
// Loop thread only.
class HallService : public ConnectionHandler {
public:
    // `startRoom` non-zero: every login is sent on to that room.
    HallService(ServerLoop& loop, Players& players, const std::vector<RoomDef>& rooms, uint16_t startRoom = 0);

    std::string Role() const override { return "hall"; }
    void OnMessage(int connection, uint16_t mainCmd, uint16_t subCmd, const Bytes& body) override;
    void OnClosed(int connection) override;

private:
    struct Session {
        int32_t queried = 0;   // user id the account query found
        int32_t loggedIn = 0;
        Bytes echo;            // the echo request waiting for its answer
    };

    void AccountQuery(int connection, Session& s, const Bytes& body);
    void Login(int connection, Session& s, const Bytes& body);
    void AcceptMissions(int connection, Session& s, const Bytes& body);
    void UseItem(int connection, Session& s, const Bytes& body);
    void Exchange(int connection, Session& s, const Bytes& body);
    // Takes one of the item from the player; false when the player holds none.
    static bool TakeOne(Player& player, int32_t itemId);
    // Grants the free gold when the player may have it; true when granted.
    static bool GrantFreeGold(Player& player);

    ServerLoop& m_loop;
    Players& m_players;
    const std::vector<RoomDef>& m_rooms;
    std::map<int, Session> m_sessions;
    uint32_t m_echoCount = 0;
    uint16_t m_startRoom = 0;
};

} // namespace localserver

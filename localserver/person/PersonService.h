#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "localserver/Players.h"
#include "localserver/net/ServerLoop.h"

namespace localserver {

// The hall's answers to the personal page (its 2/13 is the shop's page notice): 5/13 (a new nickname:
// stored in GBK, answered 5/130 with it), 5/14 (a new head picture, 0 to 17: stored, answered
// 5/140) and 2/14 (a gift code). The accepted gift code is a setting; it grants `giftGold` once per
// player and run (2/140 and the balances 53/100), a second use is answered 2/141 {4}, any other
// code 2/141 {1}. Loop thread only.
struct PersonRules {
    std::string giftCode = "ZORVAN88";
    uint16_t giftGold = 5000;
};

class PersonService {
public:
    PersonService(ServerLoop& loop, Players& players) : m_loop(loop), m_players(players) {}

    void SetRules(const PersonRules& rules) { m_rules = rules; }
    static bool Handles(uint16_t mainCmd, uint16_t subCmd);
    // `userId` is the player signed in on the connection (0: none).
    void OnMessage(int connection, int32_t userId, uint16_t mainCmd, uint16_t subCmd, const Bytes& body);

private:
    void Nickname(int connection, Player& player, const Bytes& body);
    void Head(int connection, Player& player, const Bytes& body);
    void GiftCode(int connection, Player& player, const Bytes& body);

    ServerLoop& m_loop;
    Players& m_players;
    PersonRules m_rules;
    std::set<int32_t> m_giftTaken;  // players who redeemed the code in this run
};

} // namespace localserver

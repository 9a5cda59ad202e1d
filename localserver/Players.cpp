/*
 * Keeps the run's players in memory, owned by user id, with a second map from account to id.
 */
#include "localserver/Players.h"

namespace localserver {

Player* Players::FindAccount(const std::string& account) {
    auto it = m_accounts.find(account);
    return it == m_accounts.end() ? nullptr : Find(it->second);
}

Player* Players::Find(int32_t userId) {
    auto it = m_players.find(userId);
    return it == m_players.end() ? nullptr : it->second.get();
}

Player& Players::Create(const std::string& account, const std::string& password) {
    auto p = std::make_unique<Player>();
    p->account = account;
    p->password = password;
    p->profile.userId = m_nextId++;
    p->profile.headId = static_cast<uint16_t>(p->profile.userId % 8);
    p->profile.gold = m_start.gold;
    // An odd count gives the extra game to entry 1: 5 games become 3 and 2.
    p->profile.stats[1] = (m_start.gamesPlayed + 1) / 2;
    p->profile.stats[2] = m_start.gamesPlayed / 2;
    // Server texts are GBK; an ASCII name is GBK as it stands.
    p->profile.nickname = "Player" + std::to_string(p->profile.userId);
    p->profile.items = m_start.items;
    // Taken before the move below; the player stays at the same heap address, so the reference
    // remains valid.
    Player& made = *p;
    m_accounts[account] = made.profile.userId;
    m_players[made.profile.userId] = std::move(p);
    return made;
}

} // namespace localserver

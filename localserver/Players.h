#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "localserver/mission/MissionBook.h"
#include "localserver/minigame/GuessState.h"
#include "localserver/protocol/Bodies.h"

namespace localserver {

// A player known for the run: made by the first account query, kept in memory only.
struct Player {
    PlayerProfile profile;
    std::string account;
    std::string password;
    // The room whose table holds a running game of this player (0: none); the hall sends a player
    // who logs in meanwhile back to it.
    uint16_t runningRoom = 0;
    uint16_t freeGoldClaims = 0;  // free gold granted in this run (the run is the server's day)
    // Gold of the payments credited and not yet reported by a 2/15 answer, oldest first.
    std::vector<int32_t> unreportedCharges;
    // The missions on offer (the bundle's mission table: 101 and 102 main, 201 and 202 sub) and
    // those the player took on, sent in 50/202.
    std::vector<uint16_t> offeredMissions{101, 102, 201, 202};
    std::vector<body::Mission> missions;
    MissionBook missionBook;  // progress, refreshes and sign-in (localserver/mission)
    GuessState guess;  // the card-guessing round after the last game
};

// The profile a new player starts with.
struct NewPlayerProfile {
    int32_t gold = 5000;
    int32_t gamesPlayed = 0;  // split over games won (entry 1) and lost (entry 2)
    // The items a new player holds (item id, count): loudspeakers, flowers and a VIP trial card.
    std::vector<std::pair<int32_t, int32_t>> items{{11, 5}, {42, 3}, {39, 1}};
};

// Loop thread only.
class Players {
public:
    explicit Players(const NewPlayerProfile& start) : m_start(start) {}

    Player* FindAccount(const std::string& account);
    Player* Find(int32_t userId);
    Player& Create(const std::string& account, const std::string& password);

private:
    NewPlayerProfile m_start;
    std::map<int32_t, std::unique_ptr<Player>> m_players;
    std::map<std::string, int32_t> m_accounts;
    int32_t m_nextId = 10001;
};

} // namespace localserver

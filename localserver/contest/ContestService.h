#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "localserver/Players.h"
#include "localserver/net/ServerLoop.h"
#include "localserver/protocol/Bodies.h"

namespace localserver {

// The voice contest (main 81) as the hall runs it: after a login the contest's state from the
// settings (81/100 {state, list version}, when one is set); the lists (81/3 → 81/120, a few entries seeded);
// vote counts (81/4 → 81/130); votes (81/5: a gift the voter holds is taken, 81/140 and the new
// count 81/130 and balances 53/100, or 81/141 with a refusal code); submitted recordings (81/2
// pieces, checked and joined; a whole file makes the player an entrant and is answered 81/110);
// and stored recordings served in 1024-byte pieces (81/6 → 81/150). Loop thread only.
struct ContestSettings {
    // 0 client too old, 1 not begun, 2 sign-up, 3 voting; -1 (the default): no state is sent, so
    // the hall stays uncovered, and the lists and votes are served all the same.
    int32_t state = -1;
    int32_t listVersion = 1;  // grows with every change to the lists
};

class ContestService {
public:
    ContestService(ServerLoop& loop, Players& players, ContestSettings settings = ContestSettings());

    void SetSettings(const ContestSettings& settings) { m_settings = settings; }
    void OnLogin(int connection);
    // A main-81 message of a logged-in player (0: not logged in).
    void OnMessage(int connection, int32_t userId, uint16_t subCmd, const Bytes& body);

private:
    struct Entrant {
        int32_t userId;
        int32_t votes;
        int32_t fileSn;
        std::string gbkName;
        bool today;
    };
    struct Upload {
        uint32_t fileSn = 0;
        uint32_t total = 0;
        uint16_t count = 0;
        uint16_t next = 0;  // pieces arrive in index order
        Bytes bytes;
    };

    void SendLists(int connection);
    void VoteCounts(int connection, const Bytes& body);
    void Vote(int connection, int32_t userId, const Bytes& body);
    void Piece(int connection, int32_t userId, const Bytes& body);
    void ServeVoice(int connection, const Bytes& body);
    void Error(int connection, uint16_t subCmd, const Bytes& body, const std::string& why);
    Entrant* Find(int32_t userId);

    ServerLoop& m_loop;
    Players& m_players;
    ContestSettings m_settings;
    std::vector<Entrant> m_entrants;
    std::map<int, Upload> m_uploads;                               // by connection
    std::map<std::pair<int32_t, uint32_t>, Bytes> m_voices;        // (user id, file number)
};

} // namespace localserver

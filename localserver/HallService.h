#pragma once
#include <map>
#include <string>
#include <vector>

#include "localserver/Players.h"
#include "localserver/RoomCatalog.h"
#include "localserver/contest/ContestService.h"
#include "localserver/net/ServerLoop.h"
#include "localserver/synthesis/SynthesisService.h"
#include "localserver/shop/ShopService.h"
#include "localserver/speaker/SpeakerService.h"
#include "localserver/person/PersonService.h"
#include "localserver/minigame/MiniGameService.h"

namespace localserver {

// The hall server: the account query 1/10 → 1/100 (a new account makes a new player for the
// run), the login 1/11 → 1/111 or, while a game of the player still runs, 1/110 to that room;
// heartbeats, one echo request, a welcome toast (0/100) and a loudspeaker line (0/110) after the
// login, the player's missions (50/202) after the login and after 50/2 (the missions the player
// takes on: checked, logged and run from then on), 2/12 (the player leaves for a room: logged, not
// answered), 2/15 (one 2/150 per payment credited since the last ask, then the balances 53/100) and the free-gold answer of
// FreeGoldRules after the login; 51/2 (an item used: one taken, 51/103 and the balances 53/100, or
// 51/102 when none is held) and 51/3 (an exchange for real goods: checked, one taken, 51/107 and
// 53/100); 2/16 (the recharge screen's goods: 2/160); 51/105 (a synthesis: SynthesisService, 51/106 and 53/100);
// 80/3 and 80/2 (a roulette spin and a guess: MiniGameService, 80/120 and 53/100).

// What the free-gold answer 2/170 after a login says. By default a player below `below` gold gets
// `amount`, `perDay` times a run (code 0), and once those are used is told so (code 2); a richer
// player gets no answer. `forcedResult` 0 to 65535 answers every login with that code instead
// (0 still grants the gold), so that each of the client's texts can be seen.
struct FreeGoldRules {
    int32_t below = 2000;
    uint16_t amount = 1000;
    uint16_t perDay = 3;
    int32_t minutesToNext = 60;
    int32_t forcedResult = -1;
};

// The hall service runs on the loop thread only.
class HallService : public ConnectionHandler {
public:
    // `startRoom` non-zero: every login is sent on to that room.
    HallService(ServerLoop& loop, Players& players, const std::vector<RoomDef>& rooms, uint16_t startRoom = 0,
                FreeGoldRules freeGold = FreeGoldRules());

    std::string Role() const override { return "hall"; }
    // The chance of syntheses follows the server's seed.
    void SeedSynthesis(uint32_t seed) { m_synthesis = SynthesisService(seed); }
    // The mini games (80/2, 80/3): their chance follows the seed, their prizes the resource folder.
    void SetMiniGames(const MiniGameService& games) { m_miniGames = games; }
    void OnMessage(int connection, uint16_t mainCmd, uint16_t subCmd, const Bytes& body) override;
    void OnClosed(int connection) override;
    void SetContestSettings(const ContestSettings& settings) { m_contest.SetSettings(settings); }
    // The shop's purchases and page notices.
    ShopService& Shop() { return m_shop; }
    // The loudspeaker (51/2 of item 11) and its listeners; none: served as any other item.
    void SetSpeakers(SpeakerService* speakers) { m_speakers = speakers; }
    // The personal page's messages (nickname, head picture, gift code).
    PersonService& Person() { return m_person; }
    // Due: the login's profile offers the sign-in of the day (once per player and run); otherwise
    // none is due, so that no sign-in window covers the hall.
    void SetSignInDue(bool due) { m_signInDue = due; }

private:
    struct Session {
        int32_t queried = 0;   // user id the account query found
        int32_t loggedIn = 0;
        Bytes echo;            // the echo request waiting for its answer
    };

    void AccountQuery(int connection, Session& s, const Bytes& body);
    void Login(int connection, Session& s, const Bytes& body);
    void AcceptMissions(int connection, Session& s, const Bytes& body);
    void ChargeUpdate(int connection, Session& s, const Bytes& body);
    // The free-gold answer for this login by the rules (granting the gold where it says 0); false
    // when the login gets none.
    bool FreeGoldAnswer(Player& player, Bytes& answer) const;
    void UseItem(int connection, Session& s, const Bytes& body);
    void Exchange(int connection, Session& s, const Bytes& body);
    void Synthesise(int connection, Session& s, const Bytes& body);
    void MissionRequest(int connection, Session& s, uint16_t subCmd, const Bytes& body);
    // Takes one of the item from the player; false when the player holds none.
    static bool TakeOne(Player& player, int32_t itemId);

    ServerLoop& m_loop;
    Players& m_players;
    const std::vector<RoomDef>& m_rooms;
    std::map<int, Session> m_sessions;
    uint32_t m_echoCount = 0;
    uint16_t m_startRoom = 0;
    FreeGoldRules m_freeGold;
    ContestService m_contest{m_loop, m_players};
    SynthesisService m_synthesis;
    ShopService m_shop{m_loop};
    SpeakerService* m_speakers = nullptr;
    PersonService m_person{m_loop, m_players};
    MiniGameService m_miniGames;
    bool m_signInDue = false;
};

} // namespace localserver

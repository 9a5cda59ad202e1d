#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "localserver/protocol/Bodies.h"
#include "localserver/protocol/Messages.h"
#include "table/cards/CardTypes.h"

namespace localserver {

struct TableRules {
    uint16_t roomFlags = 0;
    uint32_t baseScore = 10;
    int botDelayMs = 300;
    int turnTimeoutMs = 15000;
    int dealMs = 300;
    bool autoplayPlayers = false;
    int gameLimit = 0;  // 0: no limit
};

// What a table needs of its room. Loop thread only.
class TableHost {
public:
    virtual ~TableHost() = default;
    // Delivered only when the chair holds a player who is connected.
    virtual void ToChair(int chair, const msg::Id& id, const Bytes& body) = 0;
    virtual uint64_t After(int ms, std::function<void()> task) = 0;
    virtual void CancelTimer(uint64_t timer) = 0;
    // A player's message broke a rule: logged as an error; the table changes nothing.
    virtual void Refuse(int chair, const msg::Id& id, const Bytes& body, const std::string& why) = 0;
    virtual void GameStarted() {}
    virtual void PlayBegan() {}
    // The gold changes before they are sent: the room caps them by what the players hold.
    virtual void Settle(std::array<int32_t, 3>& changes, int lord) = 0;
    virtual void GameOver(const std::array<int32_t, 3>& changes, bool lordWon, int lord) = 0;
};

// One table of three chairs and the whole game of main 100: deal, black dig, bids, lord and
// bottom cards, plays checked by the card rules, auto-play after the turn time-out, the result.
// Bots and players in auto-play move with the bots' rules: lead the lowest rank, answer with the
// smallest combination that beats (the hint). Loop thread only.
class Table {
public:
    enum class Phase { kIdle, kDealing, kBidding, kPlaying };

    Table(uint16_t id, const TableRules& rules, TableHost& host, uint32_t seed);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    uint16_t Id() const { return m_id; }
    void Seat(int chair, uint32_t userId, bool bot);
    // Between games only: the chair is empty again and no game starts until it is filled.
    void Unseat(int chair) { m_seats[chair] = SeatState{}; }
    bool IsUsed(int chair) const { return m_seats[chair].used; }
    bool IsReady(int chair) const { return m_seats[chair].ready; }
    bool IsBot(int chair) const { return m_seats[chair].bot; }
    uint32_t UserAt(int chair) const { return m_seats[chair].userId; }
    Phase GetPhase() const { return m_phase; }
    bool Running() const { return m_phase != Phase::kIdle; }
    int GamesPlayed() const { return m_gamesPlayed; }

    // 4/10 and the client's main-100 messages of the player at `chair`.
    void OnMessage(int chair, uint16_t mainCmd, uint16_t subCmd, const Bytes& body);
    // A player who lost the connection is played for until the game ends.
    void SetConnected(int chair, bool connected);
    // The bots get ready after their delay (after seating and after every game).
    void BotsGetReady();

    body::Snapshot SnapshotFor(int chair) const;
    const std::vector<uint8_t>& HandOf(int chair) const { return m_seats[chair].hand; }

private:
    struct SeatState {
        bool used = false;
        bool bot = false;
        uint32_t userId = 0;
        bool connected = true;
        bool ready = false;
        uint8_t autoPlay = 0;
        uint8_t bid = 255;
        std::vector<uint8_t> hand;
    };

    void Broadcast(const msg::Id& id, const Bytes& body);
    void SetReady(int chair);
    void TryStart();
    void Deal();
    void StartBidding();
    void Bid(int chair, uint8_t bid);
    void DecideLord(int lord, uint16_t multiple, uint8_t baseMultiple);
    // Checks a play against the hand, the turn and the last play; empty `why` when it stands.
    std::string CheckPlay(int chair, const std::vector<uint8_t>& cards, CardCombo& combo) const;
    void Play(int chair, const std::vector<uint8_t>& cards, const CardCombo& combo);
    void End(int winner);
    void BeginTurn();
    void MoveFor(int chair);  // a bot's move, or the server's move for a player
    void TurnTimedOut(int chair);
    bool PlayedFor(int chair) const;
    int BombRoom() const { return (m_rules.roomFlags & 2) ? 1 : 0; }

    uint16_t m_id;
    TableRules m_rules;
    TableHost& m_host;
    std::mt19937 m_rng;
    std::array<SeatState, 3> m_seats;
    Phase m_phase = Phase::kIdle;
    int m_gamesPlayed = 0;
    uint64_t m_turnTimer = 0;
    std::vector<uint64_t> m_readyTimers;
    uint64_t m_dealTimer = 0;

    // The running game.
    int m_firstBidder = 0;
    int m_turn = 255;
    uint8_t m_highest = 0;
    int m_highestChair = -1;
    int m_bidsMade = 0;
    int m_blackDig = 255;
    int m_lord = 255;
    uint16_t m_multiple = 1;
    bool m_mustLead = false;
    CardCombo m_last;
    std::vector<uint8_t> m_lastCards;
    int m_lastChair = 255;
    std::array<uint8_t, 4> m_bottom{};
};

} // namespace localserver

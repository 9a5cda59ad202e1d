#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "localserver/game/Table.h"
#include "table/cards/CardRules.h"

using namespace localserver;

namespace {

// Runs the table's timers on a clock of its own and records what the table sends and refuses.
class FakeHost : public TableHost {
public:
    struct Sent {
        int chair;
        msg::Id id;
        Bytes body;
    };

    void ToChair(int chair, const msg::Id& id, const Bytes& body) override { sent.push_back({chair, id, body}); }
    uint64_t After(int ms, std::function<void()> task) override {
        const uint64_t id = ++next;
        timers[{now + ms, id}] = std::move(task);
        return id;
    }
    void CancelTimer(uint64_t timer) override {
        for (auto it = timers.begin(); it != timers.end(); ++it) {
            if (it->first.second == timer) {
                timers.erase(it);
                return;
            }
        }
    }
    void Refuse(int chair, const msg::Id& id, const Bytes&, const std::string& why) override {
        refusals.push_back(std::to_string(chair) + " " + std::to_string(id.main) + "/" + std::to_string(id.sub) + ": " + why);
    }
    void Settle(std::array<int32_t, 3>&, int) override {}
    void GameOver(const std::array<int32_t, 3>& c, bool, int lord) override {
        ++games;
        changes = c;
        lastLord = lord;
    }

    // Runs timers in time order until `done` holds or none is left (at most `limit` of them).
    bool RunUntil(const std::function<bool()>& done, int limit = 10000) {
        while (!done()) {
            if (timers.empty() || limit-- == 0) return false;
            auto first = timers.begin();
            now = first->first.first;
            auto task = std::move(first->second);
            timers.erase(first);
            task();
        }
        return true;
    }
    std::vector<Sent> Of(const msg::Id& id) const {
        std::vector<Sent> out;
        for (const auto& s : sent) {
            if (s.id.main == id.main && s.id.sub == id.sub) out.push_back(s);
        }
        return out;
    }

    int64_t now = 0;
    uint64_t next = 0;
    std::map<std::pair<int64_t, uint64_t>, std::function<void()>> timers;
    std::vector<Sent> sent;
    std::vector<std::string> refusals;
    int games = 0;
    std::array<int32_t, 3> changes{};
    int lastLord = -1;
};

TableRules Rules() {
    TableRules r;
    r.baseScore = 10;
    r.botDelayMs = 10;
    r.turnTimeoutMs = 1000;
    r.dealMs = 10;
    return r;
}

class TableTest : public ::testing::Test {
protected:
    // A player at chair 0 and two bots.
    void SetUpTable(const TableRules& rules, uint32_t seed = 7) {
        table = std::make_unique<Table>(1, rules, host, seed);
        table->Seat(0, 10001, false);
        table->Seat(1, 900001, true);
        table->Seat(2, 900002, true);
        table->BotsGetReady();
        ASSERT_TRUE(host.RunUntil([&] { return table->IsReady(1) && table->IsReady(2); }));
        table->OnMessage(0, 4, 10, Bytes());
    }
    bool MyTurnToPlay() const {
        return table->GetPhase() == Table::Phase::kPlaying && table->SnapshotFor(0).turn == 0;
    }
    void ToMyPlayTurn() {
        ASSERT_TRUE(host.RunUntil([&] {
            if (table->GetPhase() == Table::Phase::kBidding && table->SnapshotFor(0).turn == 0) {
                table->OnMessage(0, 100, 51, Bytes{0});
            }
            return MyTurnToPlay();
        }));
    }
    void Play(const std::vector<uint8_t>& cards) {
        Bytes body{static_cast<uint8_t>(cards.size())};
        body.insert(body.end(), cards.begin(), cards.end());
        table->OnMessage(0, 100, 52, body);
    }

    FakeHost host;
    std::unique_ptr<Table> table;
};

} // namespace

TEST_F(TableTest, AWholeGameInAutoPlayEndsWithAResultThatBalances) {
    TableRules rules = Rules();
    rules.autoplayPlayers = true;
    SetUpTable(rules);
    ASSERT_TRUE(host.RunUntil([&] { return host.games == 1; }));
    EXPECT_TRUE(host.refusals.empty());
    ASSERT_EQ(1u, host.Of(msg::kResult).size());
    const auto& c = host.changes;
    EXPECT_EQ(0, c[0] + c[1] + c[2]);
    EXPECT_EQ(-2 * c[(host.lastLord + 1) % 3], c[host.lastLord]);
    // Every card the player was dealt (and the bottom, when lord) left the hand by plays, or shows.
    EXPECT_EQ(1u, host.Of(msg::kShowHands).size());
    EXPECT_EQ(1u, host.Of(msg::kStart).size());
    EXPECT_FALSE(table->Running());
}

TEST_F(TableTest, ThePlayerIsPutOnAutoPlayWhenTheTurnTimesOut) {
    SetUpTable(Rules());
    ASSERT_TRUE(host.RunUntil([&] { return !host.Of(msg::kAutoPlay).empty(); }));
    const auto autoPlay = host.Of(msg::kAutoPlay).front();
    EXPECT_EQ((Bytes{0, 1}), autoPlay.body);
    // The player ends it; the server gives the turn back with a fresh time-out.
    table->OnMessage(0, 100, 53, Bytes{0});
    EXPECT_EQ((Bytes{0, 0}), host.Of(msg::kAutoPlay).back().body);
    table->OnMessage(0, 100, 53, Bytes{0});
    EXPECT_EQ(1u, host.refusals.size());
}

// Plays that break a rule are refused and leave the game as it was.
TEST_F(TableTest, PlaysThatBreakTheRulesAreRefused) {
    TableRules rules = Rules();
    rules.dealMs = 1000;
    SetUpTable(rules);
    table->OnMessage(0, 100, 50, Bytes{1, 0});  // lord by the black dig: the player leads
    ASSERT_TRUE(MyTurnToPlay());
    const std::vector<uint8_t> hand = table->HandOf(0);
    const size_t plays = host.Of(msg::kPlayDone).size();
    std::vector<uint8_t> notHeld;
    for (uint8_t rank = 1; rank <= 13 && notHeld.empty(); ++rank) {
        for (uint8_t suit = 1; suit <= 4; ++suit) {
            const uint8_t card = static_cast<uint8_t>(rank << 4 | suit);
            if (std::find(hand.begin(), hand.end(), card) == hand.end()) {
                notHeld.push_back(card);
                break;
            }
        }
    }
    Play(notHeld);                                   // a card not held
    Play({hand[0], hand[0]});                        // one card named twice
    Play({});                                        // a pass where the player must lead
    Play({0xE5});                                    // no card
    table->OnMessage(0, 100, 52, Bytes{3, hand[0]});  // a body that lies about its count
    if (CardRank(hand[0]) != CardRank(hand.back())) Play({hand[0], hand.back()});  // no combination
    table->OnMessage(1, 100, 52, Bytes{1, table->HandOf(1)[0]});  // out of turn
    EXPECT_GE(host.refusals.size(), 6u);
    EXPECT_EQ(plays, host.Of(msg::kPlayDone).size());
    EXPECT_EQ(hand, table->HandOf(0));
    EXPECT_TRUE(MyTurnToPlay());

    // A lead of the lowest card stands. Chair 1 answers a single with a pair (it holds one: 16
    // cards of 13 ranks): a pair does not beat a single outside bomb rooms.
    Play({hand[0]});
    EXPECT_EQ(plays + 1, host.Of(msg::kPlayDone).size());
    const std::vector<uint8_t>& next = table->HandOf(1);
    std::vector<uint8_t> pair;
    for (size_t i = 1; i < next.size() && pair.empty(); ++i) {
        if (CardRank(next[i]) == CardRank(next[i - 1])) pair = {next[i - 1], next[i]};
    }
    ASSERT_EQ(2u, pair.size());
    ASSERT_EQ(1, table->SnapshotFor(0).turn);
    const size_t refused = host.refusals.size();
    table->OnMessage(1, 100, 52, Bytes{2, pair[0], pair[1]});
    ASSERT_EQ(refused + 1, host.refusals.size());
    EXPECT_NE(std::string::npos, host.refusals.back().find("does not beat"));
}

TEST_F(TableTest, BidsOutOfTurnOrNotAboveTheHighestAreRefused) {
    SetUpTable(Rules());
    ASSERT_TRUE(host.RunUntil([&] { return table->GetPhase() == Table::Phase::kBidding; }));
    const int turn = table->SnapshotFor(0).turn;
    const int other = (turn + 1) % 3;
    table->OnMessage(other, 100, 51, Bytes{1});  // out of turn
    ASSERT_EQ(1u, host.refusals.size());
    table->OnMessage(turn, 100, 51, Bytes{2});
    EXPECT_EQ(1u, host.refusals.size());
    table->OnMessage(other, 100, 51, Bytes{2});  // its turn now, but not above the highest
    EXPECT_EQ(2u, host.refusals.size());
    EXPECT_EQ(1u, host.Of(msg::kBidDone).size());
    table->OnMessage(0, 100, 50, Bytes{1, 0});  // the black dig belongs to the deal
    table->OnMessage(0, 4, 10, Bytes());        // ready while the game runs
    EXPECT_GE(host.refusals.size(), 2u);
}

TEST_F(TableTest, ABlackDigMakesTheDiggerLordAtNineTimes) {
    TableRules rules = Rules();
    rules.dealMs = 1000;
    SetUpTable(rules);
    ASSERT_EQ(Table::Phase::kDealing, table->GetPhase());
    table->OnMessage(0, 100, 50, Bytes{1, 0});
    ASSERT_EQ(1u, host.Of(msg::kBlackDigDone).size());
    const auto lord = host.Of(msg::kLordDecided);
    ASSERT_EQ(1u, lord.size());
    EXPECT_EQ(0, lord[0].body[0]);
    EXPECT_EQ(9, lord[0].body[4]);
    EXPECT_EQ(20u, table->HandOf(0).size());
    EXPECT_TRUE(MyTurnToPlay());
}

TEST_F(TableTest, TheSnapshotShowsTheGameAsThePlayerSeesIt) {
    SetUpTable(Rules());
    ToMyPlayTurn();
    const body::Snapshot s = table->SnapshotFor(0);
    EXPECT_EQ(101, s.phase);
    EXPECT_EQ(0, s.turn);
    EXPECT_EQ(table->HandOf(0), s.myCards);
    EXPECT_EQ(table->HandOf(1).size(), s.counts[1]);
}

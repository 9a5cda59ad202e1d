// The server's mini games: the guess's round (stake, stars, the seeded outcome, the balances) and
// the roulette's spin (ticket, gold, neither; the prize drawn by the table the client shows), every
// request body checked, and both over the real hall and room connections.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"
#include "localserver/GameServer.h"
#include "localserver/minigame/MiniGameService.h"
#include "localserver/testclient/ScriptedPlayer.h"
#include "tests/support/LocalServerFixture.h"

using namespace localserver;
using Place = MiniGameService::Place;

namespace {

// Both games take this same body of three 32-bit numbers, 12 bytes in all. The tests for a wrong
// size build their bytes directly instead.
Bytes Request(int32_t code, int32_t kind, int32_t stake) {
    PacketBuffer b(12);
    b.AppendI32(code);
    b.AppendI32(kind);
    b.AppendI32(stake);
    return Bytes(b.GetData(), b.GetData() + b.GetSize());
}

// Reads whole words until fewer than four bytes are left and drops the rest, so a test that cares
// about the length checks it by itself. Negative numbers come out as large unsigned ones.
std::vector<uint32_t> Words(const Bytes& body) {
    std::vector<uint32_t> out;
    PacketReader r(body.data(), body.size());
    for (uint32_t w = 0; r.ReadU32(w);) out.push_back(w);
    return out;
}

// An item that is not in the list counts as 0, so the tests need not tell "never had it" from
// "used up".
int32_t Count(const Player& p, int32_t itemId) {
    for (const auto& i : p.profile.items) {
        if (i.first == itemId) return i.second;
    }
    return 0;
}

Player WithGold(int32_t gold) {
    Player p;
    p.profile.userId = 10001;
    p.profile.gold = gold;
    return p;
}

bool IsMessage(const std::pair<msg::Id, Bytes>& m, uint16_t main, uint16_t sub) { return msg::Is(m.first, main, sub); }

} // namespace

// The 5300 gold already holds the 300 won. A guess takes the stake off, leaving 5000, and then
// adds the amount in the reply: 600 makes 5600, 300 makes 5300 again, and 0 leaves 5000.
TEST(MiniGameGuess, AWonGameOpensARoundWhoseOutcomeMovesTheGoldAndTheStake) {
    int won = 0, drawn = 0, lost = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        MiniGameService games(seed);
        Player p = WithGold(5300);
        // Notes the change of the last game as the stake that may be guessed on. It does not touch
        // the gold, which is why the balance is set with the win already in it.
        MiniGameService::GameEnded(p, 300);
        const auto reply = games.OnMessage(&p, 2, Request(100, 0, 300), Place::kTable);
        ASSERT_EQ(reply.error, "") << seed;
        ASSERT_EQ(reply.messages.size(), 2u);
        ASSERT_TRUE(IsMessage(reply.messages[0], 80, 110));
        ASSERT_EQ(reply.messages[0].second.size(), 16u);
        // The first word is a status, 0 for a guess that was accepted; the second is the gold paid
        // back.
        const std::vector<uint32_t> w = Words(reply.messages[0].second);
        EXPECT_EQ(w[0], 0u);
        const uint32_t amount = w[1];
        EXPECT_EQ(p.profile.gold, 5000 + static_cast<int32_t>(amount));
        EXPECT_TRUE(IsMessage(reply.messages[1], 53, 100));
        if (amount == 600) {
            ++won;
            // A win is pledged again as a whole: the next stake is the 600 just paid, one star
            // higher. A draw keeps both the stake and the stars.
            EXPECT_EQ(p.guess.stake, 600);
            EXPECT_EQ(p.guess.stars, 1);
        } else if (amount == 300) {
            ++drawn;
            EXPECT_EQ(p.guess.stake, 300);
            EXPECT_EQ(p.guess.stars, 0);
        } else {
            ++lost;
            EXPECT_EQ(amount, 0u);
            EXPECT_EQ(p.guess.stake, 0);  // nothing left to pledge
        }
    }
    // Wide bounds over 60 fixed seeds: they show that all three outcomes occur, with draws allowed
    // to be rare, and do not pin the exact chances.
    EXPECT_GT(won, 10);
    EXPECT_GT(drawn, 0);
    EXPECT_GT(lost, 10);
    // The same seed, the same outcome.
    Player a = WithGold(5300), b = WithGold(5300);
    MiniGameService::GameEnded(a, 300);
    MiniGameService::GameEnded(b, 300);
    // Two services, as one service would go on to its next draw for the second guess. The replies
    // are compared byte for byte.
    MiniGameService ga(7), gb(7);
    EXPECT_EQ(ga.OnMessage(&a, 2, Request(100, 0, 300), Place::kTable).messages[0].second,
              gb.OnMessage(&b, 2, Request(100, 0, 300), Place::kTable).messages[0].second);
}

TEST(MiniGameGuess, TheCodeFollowsTheStarsUpToFourteen) {
    MiniGameService games(3);
    // The stake doubles with each win, so the player gets plenty of gold and no guess can fail for
    // lack of it.
    Player p = WithGold(1 << 30);
    MiniGameService::GameEnded(p, 100);
    // Guess on until two wins, each time at the level the stars give.
    for (int i = 0; i < 200 && p.guess.stars < 2 && p.guess.stake > 0; ++i) {
        const int32_t level = p.guess.stars;
        if (level > 0) {
            // The previous level is refused and changes nothing.
            const int32_t stake = p.guess.stake;
            // One level behind: at one star, code 100 is refused and 101 is right. The stake must
            // survive the refusal, as the next line still guesses with it.
            EXPECT_NE(games.OnMessage(&p, 2, Request(100 + level - 1, 0, stake), Place::kTable).error, "");
            EXPECT_EQ(p.guess.stake, stake);
        }
        ASSERT_EQ(games.OnMessage(&p, 2, Request(100 + level, 0, p.guess.stake), Place::kTable).error, "");
        // A lost guess leaves no stake, which would end the loop; a new won game opens the next
        // round.
        if (p.guess.stake == 0) MiniGameService::GameEnded(p, 100);
    }
    EXPECT_EQ(p.guess.stars, 2);
    // At fourteen stars the level stays fourteen.
    p.guess.stars = 14;
    // The state of the round lives in the player, not in the service, so a test can set it
    // directly instead of winning fourteen times in a row.
    p.guess.stake = 100;
    for (int i = 0; i < 20 && p.guess.stake > 0; ++i) {
        // Code 114 is 100 plus the fourteen stars. It has to stay valid after each win here, so
        // the stars may not pass 14. Twenty wins from 100 would give 104857600, which still fits
        // in 32 bits.
        ASSERT_EQ(games.OnMessage(&p, 2, Request(114, 0, p.guess.stake), Place::kTable).error, "");
        EXPECT_LE(p.guess.stars, 14);
    }
}

// Each case departs in one point from a guess that would be accepted: code 100, kind 0 and a stake
// of 300 after a game won by 300. So a case that is refused is refused for the reason it names.
// The wrong sizes lie on both sides of the right 12 bytes.
TEST(MiniGameGuess, BrokenRulesAreTheClientsErrorsAndChangeNothing) {
    const struct {
        const char* what;
        int32_t won;         // the last game's gold change
        int32_t gold;
        uint16_t running;    // a game is running in this room
        Bytes body;
    } cases[] = {
        {"no won game", 0, 5000, 0, Request(100, 0, 300)},
        {"a lost game", -300, 5000, 0, Request(100, 0, 300)},
        {"another stake", 300, 5000, 0, Request(100, 0, 301)},
        {"a star level not reached", 300, 5000, 0, Request(101, 0, 300)},
        {"another kind", 300, 5000, 0, Request(100, 1, 300)},
        {"during a game", 300, 5000, 10037, Request(100, 0, 300)},
        {"more than the gold held", 300, 200, 0, Request(100, 0, 300)},
        {"short body", 300, 5000, 0, Bytes(11, 0)},
        {"long body", 300, 5000, 0, Bytes(13, 0)},
        {"empty body", 300, 5000, 0, Bytes()},
    };
    for (const auto& c : cases) {
        MiniGameService games(1);
        Player p = WithGold(c.gold);
        MiniGameService::GameEnded(p, c.won);
        p.runningRoom = c.running;
        // Copied after the game's end is noted, since that sets the stake: the refusal must leave
        // this value, not the one of a new player.
        const GuessState before = p.guess;
        const auto reply = games.OnMessage(&p, 2, c.body, Place::kTable);
        EXPECT_NE(reply.error, "") << c.what;
        EXPECT_EQ(p.profile.gold, c.gold) << c.what;
        EXPECT_EQ(p.guess.stake, before.stake) << c.what;
        // Bodies of a wrong size may get no message at all, and then the loop has nothing to
        // check. A balance message (53/100) would fail here, as nothing has changed.
        for (const auto& m : reply.messages) {
            // A readable guess is answered with a status the game ignores.
            EXPECT_TRUE(IsMessage(m, 80, 110)) << c.what;
            EXPECT_NE(Words(m.second)[0], 0u) << c.what;
        }
    }
    MiniGameService games(1);
    EXPECT_NE(games.OnMessage(nullptr, 2, Request(100, 0, 300), Place::kTable).error, "");  // not signed in
    Player p = WithGold(5000);
    // A message number that belongs to neither game is passed over without an error and without an
    // answer.
    const auto other = games.OnMessage(&p, 7, Request(100, 0, 300), Place::kTable);
    EXPECT_EQ(other.error, "");
    EXPECT_TRUE(other.messages.empty());
}

// The same guess gets another message by place: at a table 80/110 with 16 bytes, in the hall
// 80/120 with 20. The extra word comes first and holds a code, 200 here, and the status moves to
// second place.
TEST(MiniGameGuess, InTheHallTheResultCarriesItsCodeAndNoBalancePassesItsLimit) {
    MiniGameService games(5);
    Player p = WithGold(5300);
    MiniGameService::GameEnded(p, 300);
    const auto reply = games.OnMessage(&p, 2, Request(100, 0, 300), Place::kHall);
    ASSERT_EQ(reply.error, "");
    ASSERT_TRUE(IsMessage(reply.messages[0], 80, 120));
    ASSERT_EQ(reply.messages[0].second.size(), 20u);
    EXPECT_EQ(Words(reply.messages[0].second)[0], 200u);
    EXPECT_EQ(Words(reply.messages[0].second)[1], 0u);

    // A doubling that no balance holds is a draw.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        MiniGameService g(seed);
        const int32_t max = std::numeric_limits<int32_t>::max();
        // The stake of 1073741824 leaves 1073741813 gold. A win would add twice the stake and
        // reach 3221225461, above the limit of 2147483647, so the stake can only stay or be lost.
        // A sum that wrapped round would show as negative gold.
        Player rich = WithGold(max - 10);
        MiniGameService::GameEnded(rich, 1 << 30);
        ASSERT_EQ(g.OnMessage(&rich, 2, Request(100, 0, 1 << 30), Place::kTable).error, "");
        EXPECT_TRUE(rich.guess.stake == 0 || rich.guess.stake == (1 << 30)) << rich.guess.stake;
        EXPECT_GE(rich.profile.gold, 0);
    }
}

// Replays each spin's bookkeeping from a copy of the player taken before it: first who pays,
// ticket or gold, then what the prize adds. Item 41 is the ticket.
TEST(MiniGameRoulette, ASpinTakesATicketFirstThenGoldAndGrantsItsPrize) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        MiniGameService games(seed);
        Player p = WithGold(30000);
        p.profile.items = {{41, 1}};
        // The first spin takes the ticket, the second 10000 gold.
        for (int spin = 0; spin < 2; ++spin) {
            const Player before = p;
            // The price is named in the request even when a ticket will pay; the server decides
            // which of the two is taken.
            const auto reply = games.OnMessage(&p, 3, Request(1000, 0, 10000), Place::kHall);
            ASSERT_EQ(reply.error, "") << seed;
            ASSERT_EQ(reply.messages.size(), 2u);
            ASSERT_TRUE(IsMessage(reply.messages[0], 80, 120));
            ASSERT_TRUE(IsMessage(reply.messages[1], 53, 100));
            // The five words are the request's code, the prize's type, its count, the item's id
            // for an item prize, and the sector on the wheel.
            const std::vector<uint32_t> w = Words(reply.messages[0].second);
            ASSERT_EQ(w.size(), 5u);
            EXPECT_EQ(w[0], 1000u);
            // A ticket pays when there is one (the first spin's, or one the first spin won).
            const bool ticket = Count(before, 41) > 0;
            EXPECT_TRUE(spin == 1 || ticket);
            // The cost is either a ticket or 10000 gold, never both. In the second spin a ticket
            // won in the first goes before the gold.
            const int32_t cost = ticket ? 0 : 10000;
            const int32_t ticketsAfterPay = Count(before, 41) - (ticket ? 1 : 0);
            const int32_t count = static_cast<int32_t>(w[2]);
            switch (w[1]) {
            // Gold comes back on top of what was paid: from 30000, a spin paid in gold with a
            // prize of 5000 would end at 25000.
            case 0: EXPECT_EQ(p.profile.gold, before.profile.gold - cost + count); break;
            case 1:
                EXPECT_EQ(p.profile.ingots, before.profile.ingots + count);
                EXPECT_EQ(p.profile.gold, before.profile.gold - cost);
                break;
            // This type adds to no balance, so only the cost shows.
            case 3: EXPECT_EQ(p.profile.gold, before.profile.gold - cost); break;
            // In the built-in table the item to be won is the ticket itself, so the count starts
            // from what was left after paying. An equal total before and after can thus be a
            // ticket spent and one won.
            case 4:
                EXPECT_EQ(w[3], 41u);
                EXPECT_EQ(Count(p, 41), ticketsAfterPay + count);
                break;
            default: ADD_FAILURE() << "prize type " << w[1];
            }
            if (w[1] != 4) {
                EXPECT_EQ(Count(p, 41), ticketsAfterPay);
            }
            // The sector the client's wheel shows the prize in.
            const auto& prize = games.Table().prizes[w[4] - 1];
            EXPECT_EQ(static_cast<uint32_t>(prize.type), w[1]);
            EXPECT_EQ(static_cast<uint32_t>(prize.count), w[2]);
        }
    }
}

// Only the player who cannot pay gets a balance message with the refusal; a request with a wrong
// code, kind, price, place or size gets none. The first case is one gold short of the price.
TEST(MiniGameRoulette, WithNeitherTicketNorGoldTheSpinIsRefusedWithTheBalances) {
    const struct {
        const char* what;
        int32_t gold;
        Bytes body;
        Place place;
        bool balances;
    } cases[] = {
        {"9999 gold, no ticket", 9999, Request(1000, 0, 10000), Place::kHall, true},
        {"another code", 50000, Request(1001, 0, 10000), Place::kHall, false},
        {"another kind", 50000, Request(1000, 2, 10000), Place::kHall, false},
        {"another price", 50000, Request(1000, 0, 100), Place::kHall, false},
        {"at a table", 50000, Request(1000, 0, 10000), Place::kTable, false},
        {"short body", 50000, Bytes(8, 0), Place::kHall, false},
    };
    for (const auto& c : cases) {
        MiniGameService games(1);
        Player p = WithGold(c.gold);
        // An item that is not a ticket: it must not pay for the spin and must still be there
        // afterwards.
        p.profile.items = {{11, 2}};
        const auto reply = games.OnMessage(&p, 3, c.body, c.place);
        EXPECT_NE(reply.error, "") << c.what;
        EXPECT_EQ(p.profile.gold, c.gold) << c.what;
        EXPECT_EQ(p.profile.items, (std::vector<std::pair<int32_t, int32_t>>{{11, 2}})) << c.what;
        ASSERT_EQ(reply.messages.size(), c.balances ? 1u : 0u) << c.what;
        if (c.balances) {
            EXPECT_TRUE(IsMessage(reply.messages[0], 53, 100));
        }
    }
    // Exactly 10000 gold is a spin.
    MiniGameService games(1);
    // The other side of the limit tested above: 9999 is refused and 10000 is enough, even though
    // it takes all the player has.
    Player p = WithGold(10000);
    EXPECT_EQ(games.OnMessage(&p, 3, Request(1000, 0, 10000), Place::kHall).error, "");
}

TEST(MiniGameRoulette, ThePrizesFollowTheirChances) {
    // One service for all the spins, so that each takes the next draw of the sequence; a service
    // made anew would repeat its first. The player is new each time, so the gold does not run out.
    MiniGameService games(11);
    std::map<uint32_t, int> sectors;
    const int spins = 4000;
    for (int i = 0; i < spins; ++i) {
        Player p = WithGold(20000);
        const auto reply = games.OnMessage(&p, 3, Request(1000, 0, 10000), Place::kHall);
        ASSERT_EQ(reply.error, "");
        ++sectors[Words(reply.messages[0].second)[4]];
    }
    // The bundle's chances: 40, 20, 15, 10, 8, 4, 2, 1 (of 100).
    EXPECT_NEAR(sectors[1] / double(spins), 0.40, 0.04);
    // The margins are several times the usual scatter: of 4000 spins about 800 should fall here,
    // and 120 either way are allowed. The fixed seed makes the result the same in each run.
    EXPECT_NEAR(sectors[2] / double(spins), 0.20, 0.03);
    EXPECT_NEAR(sectors[8] / double(spins), 0.01, 0.01);
    EXPECT_EQ(sectors.size(), 8u);
}

// The built-in prizes are a copy of the bundle's file, so a change to one needs the same change to
// the other. They are compared in order, since a prize's place in the table is its sector.
TEST(RouletteTable, TheBuiltInPrizesAreTheBundlesAndABrokenFileIsNotUsed) {
    RouletteTable bundle;
    std::string why;
    ASSERT_TRUE(bundle.Read(std::string(ZORVAN_TEST_BUNDLE) + "/minigameclient.xml", why)) << why;
    const RouletteTable builtIn = RouletteTable::BuiltIn();
    ASSERT_EQ(bundle.prizes.size(), builtIn.prizes.size());
    for (size_t i = 0; i < bundle.prizes.size(); ++i) {
        const auto& a = bundle.prizes[i];
        const auto& b = builtIn.prizes[i];
        EXPECT_EQ(std::make_tuple(a.id, a.type, a.param1, a.count, a.chance),
                  std::make_tuple(b.id, b.type, b.param1, b.count, b.chance)) << i;
    }

    testsupport::TempDir dir;
    // One fault each: no roulette part, no prizes, a type that is not taken, a missing param1, an
    // id out of range, a negative count, and text that is no XML. A single bad prize is enough to
    // turn the whole file down.
    const char* broken[] = {
        "<r/>",
        "<r><MiniGameRoulette><prizes/></MiniGameRoulette></r>",
        "<r><MiniGameRoulette><prizes><prize id=\"1\" type=\"2\" param1=\"0\" count=\"5\" chance=\"1\"/></prizes>"
        "</MiniGameRoulette></r>",
        "<r><MiniGameRoulette><prizes><prize id=\"1\" type=\"0\" count=\"5\" chance=\"1\"/></prizes>"
        "</MiniGameRoulette></r>",
        "<r><MiniGameRoulette><prizes><prize id=\"9\" type=\"0\" param1=\"0\" count=\"5\" chance=\"1\"/></prizes>"
        "</MiniGameRoulette></r>",
        "<r><MiniGameRoulette><prizes><prize id=\"1\" type=\"0\" param1=\"0\" count=\"-5\" chance=\"1\"/></prizes>"
        "</MiniGameRoulette></r>",
        "not xml <",
    };
    for (const char* text : broken) {
        // Opening the file anew empties it, so nothing of the previous text remains, and it is
        // closed again before the table is read.
        std::ofstream(dir.file("minigameclient.xml")) << text;
        RouletteTable t;
        // A failed read also has to leave the table empty, so that no half-read prizes can be
        // drawn from.
        EXPECT_FALSE(t.Read(dir.file("minigameclient.xml"), why)) << text;
        EXPECT_TRUE(t.prizes.empty());
        // The server then spins on the bundle's prizes.
        MiniGameService games(1, dir.path());
        EXPECT_EQ(games.Table().prizes.size(), 8u) << text;
    }
    RouletteTable missing;
    EXPECT_FALSE(missing.Read(dir.file("none.xml"), why));
}

TEST(RouletteTable, TheFolderTableDecidesAndZeroChancesDrawEqually) {
    testsupport::TempDir dir;
    // Both chances are 0, so they add up to nothing and a draw by weight has no range to pick
    // from; the prizes must then come up equally often. The item 77 is in this file alone, which
    // shows that the folder's table is the one in use.
    std::ofstream(dir.file("minigameclient.xml"))
        << "<r><MiniGameRoulette><prizes>"
           "<prize id=\"1\" type=\"4\" param1=\"77\" count=\"2\" playAction=\"1\" chance=\"0\" prizeName=\"x\"/>"
           "<prize id=\"2\" type=\"1\" param1=\"0\" count=\"9\" playAction=\"0\" chance=\"0\" prizeName=\"y\"/>"
           "</prizes></MiniGameRoulette></r>";
    MiniGameService games(2, dir.path());
    ASSERT_EQ(games.Table().prizes.size(), 2u);
    int items = 0;
    for (int i = 0; i < 200; ++i) {
        Player p = WithGold(10000);
        const auto reply = games.OnMessage(&p, 3, Request(1000, 0, 10000), Place::kHall);
        ASSERT_EQ(reply.error, "");
        const auto w = Words(reply.messages[0].second);
        if (w[1] == 4) {
            ++items;
            EXPECT_EQ(w[3], 77u);
            // The player is new for each spin, so this is exactly one prize's count and not a sum.
            EXPECT_EQ(Count(p, 77), 2);
        } else {
            EXPECT_EQ(p.profile.ingots, 9);
        }
    }
    // About 100 of the 200 spins should give the item; 61 to 139 pass.
    EXPECT_GT(items, 60);
    EXPECT_LT(items, 140);
    RouletteTable empty;
    // A table without prizes gives -1, which no caller may use as an index.
    EXPECT_EQ(empty.Pick(5), -1);
}

namespace {

class MiniGameServerTest : public testsupport::LocalServerTest {
protected:
    void Start() {
        StartServer([](ServerOptions& o) {
            o.botDelayMs = 2;
            o.dealMs = 2;
            o.autoplay = true;
            // One ticket and 20000 gold pay for at least three spins, more than the test below
            // makes, so no spin there fails for want of means.
            o.newPlayer.items = {{41, 1}};
            o.newPlayer.gold = 20000;
        });
    }
};

} // namespace

TEST_F(MiniGameServerTest, TheHallSpinsAndABadBodyIsLoggedWithoutHarm) {
    Start();
    ScriptedPlayer player("spinner", "pw");
    ASSERT_TRUE(player.LoginHall(server->Hall().port));
    // The broken request goes first on the same connection. When the answer to the good one
    // arrives, the broken one has been dealt with, so the error count read below is settled.
    ASSERT_TRUE(player.Send(80, 3, Bytes{1, 2, 3}));
    ASSERT_TRUE(player.Send(80, 3, Request(1000, 0, 10000)));
    ScriptedPlayer::Message result;
    ASSERT_TRUE(player.WaitFor(80, 120, &result));
    EXPECT_EQ(Words(result.body)[0], 1000u);
    ASSERT_TRUE(player.WaitFor(53, 100));
    EXPECT_EQ(LogErrorCount(), 1);
    // The connection still serves.
    ASSERT_TRUE(player.Send(80, 3, Request(1000, 0, 10000)));
    // This spin is paid too, and the error count stays at 1: the earlier bad body left no lasting
    // mark on the connection.
    ASSERT_TRUE(player.WaitFor(80, 120));
    EXPECT_EQ(LogErrorCount(), 1);
}

TEST_F(MiniGameServerTest, AfterAWonGameTheTableAnswersAGuessOnTheWin) {
    Start();
    ScriptedPlayer player("guesser", "pw");
    uint16_t roomPort = 0;
    ASSERT_TRUE(player.LoginHall(server->Hall().port, &roomPort));
    ASSERT_TRUE(player.EnterRoom(server->RoomPort(10037)));
    int errors = 0;
    bool guessed = false;
    // Play until a game is won (the deals follow the seed), each game followed by a guess on its
    // change: refused after a loss, answered after the win.
    for (int game = 1; game <= 12 && !guessed; ++game) {
        ASSERT_TRUE(player.PlayGames(1));
        const auto results = player.Received(100, 17);
        // The history keeps the results of all games so far, one for each, so the last one belongs
        // to the game just played.
        ASSERT_EQ(results.size(), static_cast<size_t>(game));
        PacketReader r(results.back().body.data(), results.back().body.size());
        // The gold changes stand one after another by chair, four bytes each, behind the first 10
        // bytes. For chair 2 that means skipping 18.
        ASSERT_TRUE(r.Skip(10 + 4 * static_cast<size_t>(player.Chair())));
        int32_t change = 0;
        ASSERT_TRUE(r.ReadI32(change));
        // The change is sent as the stake even when it is negative, which is how the refusals are
        // brought about.
        ASSERT_TRUE(player.Send(80, 2, Request(100, 0, change)));
        ScriptedPlayer::Message answer;
        ASSERT_TRUE(player.WaitFor(80, 110, &answer));
        ASSERT_EQ(answer.body.size(), 16u);
        const auto w = Words(answer.body);
        // A change of 0 is no win either. Each such guess must be answered with a status other
        // than 0 and logged as one error, which the last line of the test adds up.
        if (change <= 0) {
            ++errors;
            EXPECT_NE(w[0], 0u);
            continue;
        }
        EXPECT_EQ(w[0], 0u);
        // The three outcomes again, now over a real connection: after a win of 300 the amount may
        // be 0, 300 or 600.
        EXPECT_TRUE(w[1] == 0 || w[1] == static_cast<uint32_t>(change) || w[1] == 2u * static_cast<uint32_t>(change)) << w[1];
        ASSERT_TRUE(player.WaitFor(53, 100));
        guessed = true;
    }
    // Twelve games without a win would leave the accepted guess untested, so that counts as a
    // failure too.
    EXPECT_TRUE(guessed) << "no game won";
    EXPECT_EQ(LogErrorCount(), errors);
}

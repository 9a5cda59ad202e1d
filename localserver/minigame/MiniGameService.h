#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "localserver/Players.h"
#include "localserver/minigame/RouletteTable.h"
#include "localserver/net/ServerLoop.h"
#include "localserver/protocol/Messages.h"

namespace localserver {

// The mini games' server side (main 80), on the hall's and the rooms' connections.
//
// A guess 80/2 {i32 100 + stars, i32 kind 0, i32 stake} pledges the player's current stake (the
// gold won by the last game, then each guess's amount): won it doubles, lost it goes, a draw
// keeps it; the answer is 80/110 {u32 status 0, u32 amount, 8 bytes 0} at a table and 80/120
// {u32 200, u32 status, u32 amount, 8 bytes 0} in the hall, then the balances 53/100.
//
// A spin 80/3 {i32 1000, i32 0, i32 10000} (hall only) costs one ticket (item 41), else 10000 gold;
// the prize is drawn by the table's chances and granted; the answer is 80/120 {u32 1000, u32 type,
// u32 count, u32 item, u32 sector id}, then 53/100. A player with neither may not spin (the client
// offers money instead): the spin is the client's error and is answered with the balances only.
//
// The chance follows the server's seed. Loop thread only.
class MiniGameService {
public:
    static constexpr uint16_t kMain = 80;
    static constexpr uint16_t kGuess = 2;
    static constexpr uint16_t kSpin = 3;
    static constexpr uint16_t kResult = 110;
    static constexpr uint16_t kResultWithCode = 120;
    static constexpr int32_t kGuessCodeBase = 100;
    static constexpr int32_t kMaxStars = 14;
    static constexpr int32_t kHallGuessCode = 200;
    static constexpr int32_t kRouletteCode = 1000;
    static constexpr int32_t kSpinPrice = 10000;
    static constexpr int32_t kTicketItem = 41;
    // Percent chances of a guess.
    static constexpr int kWinPercent = 45;
    static constexpr int kDrawPercent = 10;

    enum class Place { kHall, kTable };

    struct Request {
        int32_t gameCode = 0;
        int32_t kind = 0;
        int32_t stake = 0;
    };
    static bool ReadRequest(const Bytes& body, Request& out, std::string& why);

    // What one message brings: `error` is the rule the client broke (logged as its error), the
    // messages go back in order, `event` is logged.
    struct Reply {
        std::string error;
        std::vector<std::pair<msg::Id, Bytes>> messages;
        std::string event;
    };

    // `tablesDir`: the resource folder whose "minigameclient.xml" gives the prizes (read at the
    // first spin; the bundle's table when it cannot be read).
    explicit MiniGameService(uint32_t seed = 1, std::string tablesDir = "");

    // `player` null: not signed in.
    Reply OnMessage(Player* player, uint16_t subCmd, const Bytes& body, Place place);
    // Runs a message and sends and logs what it brings.
    void Serve(ServerLoop& loop, const std::string& role, int connection, Player* player, uint16_t subCmd,
               const Bytes& body, Place place);

    // A game of the player ended with this gold change: a win opens a new round of guesses on it.
    static void GameEnded(Player& player, int32_t goldChange);

    const RouletteTable& Table();

private:
    Reply Guess(Player& player, const Request& request, Place place);
    Reply Spin(Player& player, const Request& request, Place place);

    std::mt19937 m_random;
    std::string m_tablesDir;
    RouletteTable m_table;
    bool m_tableRead = false;
    std::string m_tableNote;  // why the bundle's table stands in, logged with the first spin
};

} // namespace localserver

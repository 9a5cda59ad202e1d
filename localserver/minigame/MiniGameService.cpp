/*
 * Serves two gold games: a guess that stakes the winnings of the last game, and a roulette spin
 * paid with a ticket or gold. OnMessage checks a request, changes the player's profile and returns
 * a Reply; Serve logs and sends that reply, so the game rules themselves touch no connection. A
 * guessing round lives in the player's GuessState: GameEnded opens it, and each guess sets the
 * stake of the next. The prize table is read at the first paid spin and then kept.
 */
#include "localserver/minigame/MiniGameService.h"

#include <algorithm>
#include <limits>

#include "core/PacketBuffer.h"
#include "core/PacketReader.h"
#include "localserver/protocol/Bodies.h"

namespace localserver {
namespace {

// Three 32-bit integers: game code, kind and stake.
constexpr size_t kRequestLength = 12;
constexpr uint32_t kRefused = 1;

Bytes Take(PacketBuffer& b) { return Bytes(b.GetData(), b.GetData() + b.GetSize()); }

// The guess's answer where the client reads it: the table's 16 bytes, the hall's 20 with the code.
Bytes GuessResult(MiniGameService::Place place, uint32_t status, uint32_t amount) {
    PacketBuffer b(20);
    // The code comes first, so every later field sits four bytes further on in the hall's answer.
    if (place == MiniGameService::Place::kHall) b.AppendU32(MiniGameService::kHallGuessCode);
    b.AppendU32(status);
    b.AppendU32(amount);
    b.AppendU32(0);
    b.AppendU32(0);
    return Take(b);
}

// Has to be given the same place as GuessResult, because the message id tells which of the two
// layouts follows.
msg::Id GuessResultId(MiniGameService::Place place) {
    return msg::Id{MiniGameService::kMain, place == MiniGameService::Place::kHall ? MiniGameService::kResultWithCode
                                                                                 : MiniGameService::kResult};
}

bool TakeTicket(PlayerProfile& p) {
    for (auto it = p.items.begin(); it != p.items.end(); ++it) {
        if (it->first != MiniGameService::kTicketItem || it->second <= 0) continue;
        // The entry is removed with its last ticket. Erasing invalidates the iterator, so the loop
        // must not go on after it.
        if (--it->second == 0) p.items.erase(it);
        return true;
    }
    return false;
}

// Adds without passing the largest balance the wire can carry.
void AddCapped(int32_t& balance, int32_t amount) {
    // Summed in 64 bits so that it cannot overflow: 2147483000 plus 1000 ends at 2147483647.
    const int64_t sum = static_cast<int64_t>(balance) + amount;
    balance = static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

void AddItem(PlayerProfile& p, int32_t itemId, int32_t count) {
    for (auto& item : p.items) {
        if (item.first == itemId) return AddCapped(item.second, count);
    }
    // A first item of its kind gets a new entry; otherwise the held count grows.
    p.items.emplace_back(itemId, count);
}

} // namespace

MiniGameService::MiniGameService(uint32_t seed, std::string tablesDir)
    : m_random(seed ^ 0x80u), m_tablesDir(std::move(tablesDir)) {}

bool MiniGameService::ReadRequest(const Bytes& body, Request& out, std::string& why) {
    PacketReader r(body.data(), body.size());
    // The length must match exactly, so a longer body is turned away as well as a short one.
    if (body.size() != kRequestLength || !r.ReadI32(out.gameCode) || !r.ReadI32(out.kind) || !r.ReadI32(out.stake)) {
        why = "mini-game request of " + std::to_string(body.size()) + " bytes, not 12";
        return false;
    }
    return true;
}

const RouletteTable& MiniGameService::Table() {
    if (m_tableRead) return m_table;
    // Set before reading, so a failed read is not tried again and the built-in table stays for
    // good.
    m_tableRead = true;
    std::string why = "no resource folder";
    // With no folder set, the read is skipped and the reason given above stands; otherwise Read
    // supplies its own.
    if (m_tablesDir.empty() || !m_table.Read(m_tablesDir + "/minigameclient.xml", why)) {
        m_table = RouletteTable::BuiltIn();
        m_tableNote = why + "; the bundle's prizes stand in";
    }
    return m_table;
}

void MiniGameService::GameEnded(Player& player, int32_t goldChange) {
    // Every finished game drops the earlier round with its stars, so a loss or a zero change
    // leaves nothing to stake.
    player.guess = GuessState();
    if (goldChange > 0) player.guess.stake = goldChange;
}

// An unknown command is only noted as an event, while a malformed body or a missing player is a
// client error. The player is not dereferenced before that check.
MiniGameService::Reply MiniGameService::OnMessage(Player* player, uint16_t subCmd, const Bytes& body, Place place) {
    Reply reply;
    if (subCmd != kGuess && subCmd != kSpin) {
        reply.event = "not served here: 80/" + std::to_string(subCmd);
        return reply;
    }
    Request request;
    if (!ReadRequest(body, request, reply.error)) return reply;
    if (!player) {
        reply.error = "mini game before the login";
        return reply;
    }
    return subCmd == kGuess ? Guess(*player, request, place) : Spin(*player, request, place);
}

void MiniGameService::Serve(ServerLoop& loop, const std::string& role, int connection, Player* player,
                            uint16_t subCmd, const Bytes& body, Place place) {
    const Reply reply = OnMessage(player, subCmd, body, place);
    if (!reply.error.empty()) loop.ClientError(connection, kMain, subCmd, body, reply.error);
    if (!reply.event.empty()) loop.Log().Event(role, reply.event, connection);
    // Messages go out even when there is an error, since a refused guess or an unpaid spin still
    // has an answer.
    for (const auto& m : reply.messages) loop.Send(connection, m.first, m.second);
}

// Plays one guess of the round. The checks run as a chain, so only the first failed rule is
// reported, and a refusal leaves both gold and round unchanged.
MiniGameService::Reply MiniGameService::Guess(Player& player, const Request& request, Place place) {
    Reply reply;
    GuessState& round = player.guess;
    PlayerProfile& profile = player.profile;
    const int32_t level = std::min(round.stars, kMaxStars);
    if (player.runningRoom != 0) {
        reply.error = "guess during a game";
    } else if (round.stake <= 0) {
        reply.error = "guess without a won game to stake";
    } else if (request.kind != 0) {
        // The expected code rises with the stars won: after three wins it is the base code plus 3.
        reply.error = "guess of kind " + std::to_string(request.kind) + ", not 0";
    } else if (request.gameCode != kGuessCodeBase + level) {
        // The client repeats the stake but cannot choose it; the server's own figure decides.
        reply.error = "guess with code " + std::to_string(request.gameCode) + " at star level " + std::to_string(level);
    } else if (request.stake != round.stake) {
        // The winnings may have been spent since, for example on a spin, so the gold is checked
        // again.
        reply.error = "guess stakes " + std::to_string(request.stake) + ", the round's stake is " +
                      std::to_string(round.stake);
    } else if (profile.gold < round.stake) {
        reply.error = "guess stakes more than the gold held";
    }
    if (!reply.error.empty()) {
        // The game shows nothing of a refused result; its back key still closes it.
        reply.messages.emplace_back(GuessResultId(place),
                                    GuessResult(place, kRefused, static_cast<uint32_t>(std::max(round.stake, 0))));
        return reply;
    }
    // A draw from 0 to 99: values below kWinPercent win, the next kDrawPercent values draw and the
    // rest lose.
    const int r = std::uniform_int_distribution<int>(0, 99)(m_random);
    const int64_t stake = round.stake;
    // The amount includes the stake. For a stake of 500, a win gives 1000 and adds 500 gold, a
    // draw gives 500 and changes nothing, and a loss gives 0 and takes 500.
    int64_t amount = r < kWinPercent ? 2 * stake : r < kWinPercent + kDrawPercent ? stake : 0;
    // A doubling that no balance can hold is played as a draw.
    if (profile.gold + (amount - stake) > std::numeric_limits<int32_t>::max()) amount = stake;
    profile.gold = static_cast<int32_t>(profile.gold + (amount - stake));
    const char* outcome = amount > stake ? "won" : amount < stake ? "lost" : "drawn";
    if (amount > stake) round.stars = std::min(round.stars + 1, kMaxStars);
    // The whole amount rides on the next guess, so a stake of 500 becomes 1000 and then 2000 after
    // two wins. A draw repeats the stake and keeps the stars.
    round.stake = static_cast<int32_t>(amount);
    // A loss also clears the stars, and the zero stake bars another guess until a game is won.
    if (amount == 0) round = GuessState();
    reply.event = "player " + std::to_string(profile.userId) + " guess " + outcome + ": stake " +
                  std::to_string(stake) + ", amount " + std::to_string(amount);
    reply.messages.emplace_back(GuessResultId(place), GuessResult(place, 0, static_cast<uint32_t>(amount)));
    reply.messages.emplace_back(msg::kWealth, body::Wealth(profile));
    return reply;
}

// Checks place, request and payment in that order, so a refused spin costs neither ticket nor
// gold.
MiniGameService::Reply MiniGameService::Spin(Player& player, const Request& request, Place place) {
    Reply reply;
    PlayerProfile& profile = player.profile;
    if (place != Place::kHall) {
        reply.error = "roulette spin at a table";
        return reply;
    }
    if (request.gameCode != kRouletteCode || request.kind != 0 || request.stake != kSpinPrice) {
        reply.error = "spin of code " + std::to_string(request.gameCode) + ", kind " + std::to_string(request.kind) +
                      ", stake " + std::to_string(request.stake) + " (not 1000, 0, 10000)";
        return reply;
    }
    // A ticket is used before gold, even when the player could pay.
    const bool ticket = TakeTicket(profile);
    if (!ticket) {
        if (profile.gold < kSpinPrice) {
            // The client offers an exchange or a recharge instead; its balances were stale.
            reply.error = "spin without a ticket or 10000 gold";
            reply.messages.emplace_back(msg::kWealth, body::Wealth(profile));
            return reply;
        }
        profile.gold -= kSpinPrice;
    }
    const RouletteTable& table = Table();
    const uint64_t total = table.TotalWeight();
    // Needs a total weight of at least 1, since the draw runs from 0 to the total minus 1; a total
    // of 10 draws 0 to 9.
    const int pick = table.Pick(std::uniform_int_distribution<uint64_t>(0, total - 1)(m_random));
    const RouletteTable::Prize& prize = table.prizes[static_cast<size_t>(pick)];
    switch (prize.type) {
    // Prizes are added after the price is taken, and stop at the largest 32-bit balance.
    case RouletteTable::kGold: AddCapped(profile.gold, prize.count); break;
    case RouletteTable::kIngots: AddCapped(profile.ingots, prize.count); break;
    case RouletteTable::kItem: AddItem(profile, prize.param1, prize.count); break;
    default: break;  // experience is not kept here
    }
    if (!m_tableNote.empty()) reply.event = m_tableNote + "; ";
    m_tableNote.clear();
    reply.event += "player " + std::to_string(profile.userId) + " spins the roulette with " +
                   (ticket ? "a ticket" : "10000 gold") + ": prize " + std::to_string(prize.id) + " (type " +
                   std::to_string(prize.type) + ", count " + std::to_string(prize.count) +
                   (prize.type == RouletteTable::kItem ? ", item " + std::to_string(prize.param1) : std::string()) + ")";
    PacketBuffer b(20);
    b.AppendU32(kRouletteCode);
    b.AppendU32(static_cast<uint32_t>(prize.type));
    b.AppendU32(static_cast<uint32_t>(prize.count));
    // Only an item prize carries an id here; other types send 0.
    b.AppendU32(static_cast<uint32_t>(prize.type == RouletteTable::kItem ? prize.param1 : 0));
    b.AppendU32(static_cast<uint32_t>(prize.id));
    reply.messages.emplace_back(msg::Id{kMain, kResultWithCode}, Take(b));
    // The balances follow the prize, and cover both the price paid and the win.
    reply.messages.emplace_back(msg::kWealth, body::Wealth(profile));
    return reply;
}

} // namespace localserver

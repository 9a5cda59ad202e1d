/*
 * Runs one room: logs connections in, seats players with bots or with each other, and hands table
 * messages to the table's game and chat. OnMessage is the way in; apart from heartbeat, echo and
 * login, a message needs a session. m_sessions links a connection to its user, m_seated links a
 * user to table, chair and connection, and m_tables owns the tables; a seat whose connection is 0
 * belongs to a player who is away. TableEntry is what a table uses to send, set timers and book
 * results. A member room also keeps a list of named tables and broadcasts their changes.
 */
#include "localserver/RoomService.h"

#include <algorithm>
#include <set>

#include "localserver/chat/TableChat.h"
#include "localserver/mission/MissionService.h"

namespace localserver {
namespace {

constexpr int32_t kBotGold = 100000;
// Bot ids count up from here and player ids from 10001, so the two ranges stay apart for the first
// 889,999 players.
constexpr uint32_t kFirstBotId = 900000;
constexpr uint16_t kTableSeats = 3;
const char kOwnTablePassword[] = "888";

// The member tables a member room starts with (names in UTF-8, as a creator would have typed them).
std::vector<body::MemberTable> OwnMemberTables() {
    return {
        {101, 0, 0, 100, 1000, 0, "\xe6\x96\xb0\xe6\x89\x8b\xe6\xa1\x8c"},                  // 新手桌
        {102, body::kTablePassword, 0, 500, 5000, 0, "\xe9\xab\x98\xe6\x89\x8b\xe6\xa1\x8c"},  // 高手桌
        {103, 0, 0, 1000, 20000, 0, "\xe5\x9c\x9f\xe8\xb1\xaa\xe6\xa1\x8c"},                // 土豪桌
    };
}

} // namespace

// One table of the room: the table's game and what it needs of the room. Its chairs hold players
// (`users`), bots, or nobody yet (only when players are seated together).
struct RoomService::TableEntry : TableHost {
    RoomService& room;
    uint16_t id;
    std::array<int32_t, 3> users{};  // 0: a bot or nobody
    // Indexed by chair and meaningful where `users` holds 0. A userId of 0 here marks an empty
    // chair, which GameOver relies on.
    std::array<PlayerProfile, 3> bots;
    std::unique_ptr<Table> table;
    // Built from the table and declared after it, so it is destroyed first.
    std::unique_ptr<TableChat> chat;

    TableEntry(RoomService& r, uint16_t tableId) : room(r), id(tableId) {}

    // The connection to reach a chair by, or 0 for a bot, an empty chair, a chair number out of
    // range or a player who is away. The table id is compared as well, so a user whose seat is now
    // at another table is not reached through this one.
    int Connection(int c) const {
        if (c < 0 || c >= 3 || !users[c]) return 0;
        auto it = room.m_seated.find(users[c]);
        return it != room.m_seated.end() && it->second.table == id ? it->second.connection : 0;
    }
    bool AnyConnected() const {
        for (int c = 0; c < 3; ++c) {
            if (Connection(c)) return true;
        }
        return false;
    }
    // A chair without a connection is skipped silently, so callers can address all three chairs
    // without checking who sits there.
    void ToChair(int c, const msg::Id& message, const Bytes& body) override {
        if (const int connection = Connection(c)) room.m_loop.Send(connection, message, body);
    }
    uint64_t After(int ms, std::function<void()> task) override { return room.m_loop.After(ms, std::move(task)); }
    void CancelTimer(uint64_t timer) override { room.m_loop.Cancel(timer); }
    void Refuse(int c, const msg::Id& message, const Bytes& body, const std::string& why) override {
        room.Refuse(Connection(c), message.main, message.sub, body, why);
    }
    // Marks the players as busy in this room. Other rooms' admission checks read the mark and
    // refuse a seat, and GameOver clears it.
    void GameStarted() override {
        for (int32_t user : users) {
            if (Player* p = user ? room.m_players.Find(user) : nullptr) p->runningRoom = room.m_room.id;
        }
    }
    // The insert comes last in the condition, so a user is recorded as dropped just when the
    // option is on and a connection exists; the second time, insert reports no change and the
    // player stays connected.
    void PlayBegan() override {
        for (int c = 0; c < 3; ++c) {
            const int connection = Connection(c);
            if (room.m_options.closeMidGame && connection && room.m_droppedOnce.insert(users[c]).second) {
                room.m_loop.Log().Event(room.Role(), "fault: closing mid-game", connection);
                room.m_loop.Close(connection, "fault injection mid-game");
            }
        }
    }
    // Caps players' losses in place and rebalances the other side so the sum stays zero. Example:
    // the lord wins {400, -200, -200} and chair 1 holds 50; its loss becomes 50, the total lost is
    // 250, and the lord gets 250. Bots have no Player record and are not capped here.
    void Settle(std::array<int32_t, 3>& changes, int lord) override {
        for (int chair = 0; chair < 3; ++chair) {
            Player* p = users[chair] ? room.m_players.Find(users[chair]) : nullptr;
            // Skips bots, winners and losses the player can pay in full. When two losers are
            // short, the second pass totals the losses again with the first cap already in place.
            if (!p || changes[chair] >= 0 || -changes[chair] <= p->profile.gold) continue;
            // A player cannot lose more than the gold held; the winners share what was lost.
            changes[chair] = -p->profile.gold;
            int32_t lost = 0;
            for (int32_t c : changes) lost += c < 0 ? -c : 0;
            if (changes[lord] > 0) {
                changes[lord] = lost;
            } else {
                // The lord lost: the two others split the sum, and the first of them takes the odd
                // coin. A lord holding 301 who should lose 400 pays 301, shared as 151 and 150.
                bool first = true;
                for (int c = 0; c < 3; ++c) {
                    if (c == lord) continue;
                    changes[c] = lost / 2 + (first ? lost % 2 : 0);
                    first = false;
                }
            }
        }
    }
    // Books the result in steps: players' records first, then the bots' gold, then the panels, so
    // that the numbers sent are final for all three chairs. Clean-up of away players is put off
    // until the table's own call has returned.
    void GameOver(const std::array<int32_t, 3>& changes, bool, int) override {
        bool away = false;
        for (int c = 0; c < 3; ++c) {
            Player* p = users[c] ? room.m_players.Find(users[c]) : nullptr;
            if (!p) continue;
            p->profile.gold += changes[c];
            MiniGameService::GameEnded(*p, changes[c]);
            // Entry 1 counts wins and entry 2 losses; a change of exactly 0 counts as a loss.
            ++p->profile.stats[changes[c] > 0 ? 1 : 2];
            p->runningRoom = 0;
            missions::Answers counted;
            // Mission progress is counted even for a player who is away; the updates are sent just
            // to those connected.
            missions::CountGame(*p, changes[c] > 0, counted);
            if (const int connection = Connection(c)) {
                for (const auto& update : counted) room.m_loop.Send(connection, update.first, update.second);
            }
            away = away || !Connection(c);
        }
        for (int c = 0; c < 3; ++c) {
            // Settle leaves bots' losses uncapped, so the floor at zero is applied here.
            if (!users[c]) bots[c].gold = std::max(0, bots[c].gold + changes[c]);
        }
        // Every seat's head panel shows the gold the game left it with.
        for (int c = 0; c < 3; ++c) {
            const Player* p = users[c] ? room.m_players.Find(users[c]) : nullptr;
            const PlayerProfile& profile = p ? p->profile : bots[c];
            if (!profile.userId) continue;
            const Bytes numbers = body::SeatNumbers(profile);
            for (int to = 0; to < 3; ++to) ToChair(to, msg::kSeatNumbers, numbers);
            // The player's own balance too, so the client's rules on gold (the room's minimum
            // when leaving, the shop) see what the game left.
            if (p) ToChair(c, msg::kGoldBalance, body::GoldBalance(profile.gold));
        }
        // The task below captures the id and the room instead of this entry, because dropping the
        // away players can destroy the entry. The delay of 0 also keeps that from happening while
        // the table is still inside this call; DropAwayPlayers looks the table up again by id.
        const uint16_t tableId = id;
        RoomService& r = room;
        // Players who left during the game leave the table now that it is over (the last one
        // takes the table with it).
        if (away) r.m_loop.After(0, [&r, tableId] { r.DropAwayPlayers(tableId); });
        if (AnyConnected()) table->BotsGetReady();
        r.m_gameFinished();
    }
};

// Mixing the room id into the seed gives the rooms different random sequences, while the same seed
// repeats them. Only a member room gets a table list; its starting tables are marked as not
// created, so MemberTableFreed keeps them when they empty.
RoomService::RoomService(ServerLoop& loop, Players& players, const RoomDef& room, const ServerOptions& options,
                         std::function<void()> gameFinished)
    : m_loop(loop), m_players(players), m_room(room), m_options(options), m_gameFinished(std::move(gameFinished)),
      m_rng(options.seed ^ room.id), m_miniGames(options.seed ^ room.id, options.resources) {
    if (!IsMemberRoom()) return;
    for (const body::MemberTable& table : OwnMemberTables()) {
        m_memberTables.push_back({table, table.flags & body::kTablePassword ? kOwnTablePassword : "", false});
    }
}

// Defined here, where TableEntry is a complete type, as a std::unique_ptr to it needs for
// deletion.
RoomService::~RoomService() = default;

void RoomService::Refuse(int connection, uint16_t mainCmd, uint16_t subCmd, const Bytes& body, const std::string& why) {
    m_loop.ClientError(connection, mainCmd, subCmd, body, why);
}

// The order matters: heartbeat, echo and login are handled before the session lookup, since a
// connection has no session until it logs in. After that the user comes from the session and the
// chair from the seat record, not from the message body.
void RoomService::OnMessage(int connection, uint16_t mainCmd, uint16_t subCmd, const Bytes& body) {
    std::string why;
    if (msg::Is(msg::kHeartbeat, mainCmd, subCmd)) {
        if (!body::ReadHeartbeat(body, why)) return Refuse(connection, mainCmd, subCmd, body, why);
        m_loop.Send(connection, msg::kHeartbeat, body);
        return;
    }
    if (msg::Is(msg::kEcho, mainCmd, subCmd)) return;  // the room asks for no echo; an answer is harmless
    if (msg::Is(msg::kRoomLogin, mainCmd, subCmd)) return Login(connection, body);

    auto session = m_sessions.find(connection);
    if (session == m_sessions.end()) return Refuse(connection, mainCmd, subCmd, body, "message before the room login");
    const int32_t userId = session->second;
    Player* player = m_players.Find(userId);
    auto seated = m_seated.find(userId);
    const bool atTable = seated != m_seated.end();

    // Returns 0 to admit, otherwise the refusal code. Both gold limits are inclusive: in a room
    // with 1000 to 200000, a player with 1000 gets in and one with 999 is refused. A game running
    // in another room is checked before gold.
    auto admission = [&]() -> int32_t {
        if (player->runningRoom != 0 && player->runningRoom != m_room.id) return msg::kSeatInGame;
        if (player->profile.gold < m_room.minGold) return msg::kSeatGold;
        if (player->profile.gold > m_room.maxGold) return 1;
        return 0;
    };

    if (msg::Is(msg::kSeatMe, mainCmd, subCmd) || msg::Is(msg::kEnterTable, mainCmd, subCmd)) {
        const bool change = msg::Is(msg::kEnterTable, mainCmd, subCmd);
        if (change) {
            body::EnterTableRequest request;
            if (!body::ReadEnterTableRequest(body, request, why)) return Refuse(connection, mainCmd, subCmd, body, why);
            // A named table can be asked for just by a player without a seat. SeatAtMemberTable
            // returns true whenever it has answered, even with a refusal, so what falls through
            // means the table does not exist or the player is already seated.
            if (request.table != body::kAnyTable) {
                if (!atTable && SeatAtMemberTable(connection, userId, request)) return;
                m_loop.Send(connection, msg::kSeatRefused, body::Code(msg::kSeatNoSuchTable));
                return;
            }
        } else if (!body::ReadEmpty(body, why)) {
            return Refuse(connection, mainCmd, subCmd, body, why);
        }
        // A seated player may ask for a change of table but not for a first seat, and not while a
        // game runs, since the table would lose one of its players.
        if (atTable) {
            if (!change) return Refuse(connection, mainCmd, subCmd, body, "seat asked while seated");
            if (TableAt(seated->second.table).table->Running()) {
                return Refuse(connection, mainCmd, subCmd, body, "change of table during a game");
            }
            return ChangeTable(connection, userId);
        }
        if (const int32_t code = admission()) {
            m_loop.Send(connection, msg::kSeatRefused, body::Code(code));
            return;
        }
        return SeatPlayer(connection, userId, -1);
    }
    if (msg::Is(msg::kCreateTable, mainCmd, subCmd)) return CreateMemberTable(connection, userId, body);
    if (msg::Is(msg::kLeaveRoom, mainCmd, subCmd)) {
        if (!body::ReadEmpty(body, why)) return Refuse(connection, mainCmd, subCmd, body, why);
        // Session and seat are not touched here; OnClosed is where they are released.
        m_loop.Close(connection, "left the room");
        return;
    }
    if (mainCmd == MiniGameService::kMain) {
        return m_miniGames.Serve(m_loop, Role(), connection, player, subCmd, body, MiniGameService::Place::kTable);
    }
    // The chair passed on comes from the seat record, so a message acts for the chair its sender
    // holds.
    if (mainCmd == 4 || mainCmd == msg::kGame) {
        if (!atTable) return Refuse(connection, mainCmd, subCmd, body, "table message without a seat");
        TableEntry& entry = TableAt(seated->second.table);
        if (TableChat::Handles(mainCmd, subCmd)) return entry.chat->OnMessage(seated->second.chair, mainCmd, subCmd, body);
        entry.table->OnMessage(seated->second.chair, mainCmd, subCmd, body);
        return;
    }
    if (m_speakers && player && msg::Is(msg::kUseItem, mainCmd, subCmd)) return m_speakers->UseFromRoom(Role(), connection, *player, body);
    if (player && mainCmd == msg::kAcceptMissions.main) return MissionRequest(connection, *player, subCmd, body);
    // An unknown command is logged and dropped without a refusal to the client.
    m_loop.Log().Event(Role(), "not served here: " + std::to_string(mainCmd) + "/" + std::to_string(subCmd), connection);
}

// Checks the request, then the player's password, takes over from an older connection, and finally
// puts the player back at a running table or seats the player anew. The player record must already
// exist, since this method creates none.
void RoomService::Login(int connection, const Bytes& body) {
    const msg::Id id = msg::kRoomLogin;
    body::GameLogin login;
    std::string why;
    if (!body::ReadGameLogin(body, login, why)) return Refuse(connection, id.main, id.sub, body, why);
    if (m_sessions.count(connection)) return Refuse(connection, id.main, id.sub, body, "room login twice");
    if (login.gameId != msg::kGameId || login.loginWord != msg::kLoginWord) {
        Refuse(connection, id.main, id.sub, body, "room login for another game or login word");
        m_loop.Send(connection, msg::kRoomLoginRefused, body::Code(msg::kRoomFailed));
        return;
    }
    Player* player = m_players.Find(login.userId);
    if (!player || player->password != login.password) {
        m_loop.Send(connection, msg::kRoomLoginRefused,
                    body::Code(player ? msg::kRoomBadPassword : msg::kRoomFailed));
        return;
    }
    // A second login of the same player takes over from the first connection.
    for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it) {
        if (it->second == login.userId) {
            // The old session is erased before its connection is closed, so OnClosed finds no
            // session for it and leaves the seat alone. Setting the seat's connection to 0 makes
            // the player look away, which the code below turns into a return to the table. The
            // loop must break here because the erase invalidated the iterator.
            const int old = it->first;
            m_sessions.erase(it);
            auto seated = m_seated.find(login.userId);
            if (seated != m_seated.end() && seated->second.connection == old) seated->second.connection = 0;
            m_loop.Close(old, "replaced by a new login");
            break;
        }
    }
    // Registered before any seating: ToRoom and MemberTableFreed walk m_sessions, so the new
    // connection gets the table news and an owner who returns counts as present.
    m_sessions[connection] = login.userId;
    m_loop.Send(connection, msg::kRoomLoginOk, body::ProfileB(player->profile));
    if (m_speakers) m_speakers->Join(connection, login.userId);
    if (IsMemberRoom()) {
        std::vector<body::MemberTable> tables;
        for (const MemberEntry& m : m_memberTables) tables.push_back(m.table);
        m_loop.Send(connection, msg::kTableList, body::MemberTableList(0, tables));
    }
    auto seated = m_seated.find(login.userId);
    if (seated != m_seated.end() && seated->second.connection == 0 && !TableAt(seated->second.table).table->Running()) {
        // The game ended while the player was away; the player is on the way out of its table.
        LeaveTable(login.userId);
        // LeaveTable erased the seat and with it what the iterator pointed to. Resetting it also
        // lets the start-room branch below seat the player again.
        seated = m_seated.end();
    }
    if (seated != m_seated.end()) {
        // Back to the table, unprompted: the game of this player still runs here.
        seated->second.connection = connection;
        TableEntry& entry = TableAt(seated->second.table);
        // Undoes the SetConnected(false) of OnClosed; the seating that follows includes a snapshot
        // because the game is already under way.
        entry.table->SetConnected(seated->second.chair, true);
        SendSeating(connection, login.userId, entry, true);
    } else if (m_options.startRoom == m_room.id && player->runningRoom == 0) {
        // Sent here by the hall at login: seated as a 3/15 would.
        SeatPlayer(connection, login.userId, -1);
    }
}

uint16_t RoomService::NextTableId() {
    // The member tables keep their numbers: a table of the room never takes one of them.
    uint16_t id = 0;
    // The counter goes from 0xFFFE back to 1, so wrapping gives neither 0xFFFF nor 0, which
    // SeatAtNewTable takes to mean that no id was given. The loop ends at the first id free in
    // both lists, so it needs at least one.
    do {
        id = m_nextTable;
        m_nextTable = static_cast<uint16_t>(m_nextTable == 0xFFFE ? 1 : m_nextTable + 1);
    } while (m_tables.count(id) || FindMemberTable(id));
    return id;
}

// A chair of -1 means whichever is free or drawn; a table is opened when no waiting one can take
// the player.
void RoomService::SeatPlayer(int connection, int32_t userId, int chair, uint16_t avoidTable) {
    if (JoinWaitingTable(connection, userId, chair, avoidTable)) return;
    SeatAtNewTable(connection, userId, chair);
}

// With seatTogether below 2 players do not share tables this way. Member tables are passed over
// because they are entered by number, after the password and carry checks of SeatAtMemberTable.
// avoidTable keeps a change of table from leading back to the one just left.
bool RoomService::JoinWaitingTable(int connection, int32_t userId, int chair, uint16_t avoidTable) {
    if (m_options.seatTogether < 2) return false;
    for (auto& [tableId, entry] : m_tables) {
        if (tableId == avoidTable || FindMemberTable(tableId) || entry->table->Running()) continue;
        if (JoinTable(connection, userId, *entry, chair)) return true;
    }
    return false;
}

// Takes the first free chair, or just the one asked for, and returns false when that fails. Chairs
// with bots count as used, so a bot is not replaced.
bool RoomService::JoinTable(int connection, int32_t userId, TableEntry& entry, int chair) {
    for (int c = 0; c < 3; ++c) {
        if (entry.table->IsUsed(c) || (chair >= 0 && c != chair)) continue;
        entry.users[c] = userId;
        entry.table->Seat(c, static_cast<uint32_t>(userId), false);
        // Must be set before SendSeating, which reads the chair from m_seated.
        m_seated[userId] = Seated{entry.id, c, connection};
        SendSeating(connection, userId, entry, false);
        Player* player = m_players.Find(userId);
        for (int other = 0; other < 3; ++other) {
            if (other == c) continue;
            entry.ToChair(other, msg::kPlayerSit, body::SeatInfo(entry.id, static_cast<uint16_t>(c), false, player->profile));
        }
        MemberTableSeats(entry.id);
        return true;
    }
    return false;
}

// Opens a table with this player as the first one seated and fills the chairs that are not kept
// free with bots. The table id must not be in use, or the entry stored under it would be replaced.
void RoomService::SeatAtNewTable(int connection, int32_t userId, int chair, uint16_t tableId) {
    if (chair < 0) chair = static_cast<int>(m_rng() % 3);
    if (tableId == 0) tableId = NextTableId();
    auto entry = std::make_unique<TableEntry>(*this, tableId);
    TableRules rules;
    rules.roomFlags = m_room.flags;
    rules.baseScore = static_cast<uint32_t>(m_room.baseGold);
    // A member table plays for its own base score; the room's flags still apply.
    if (const MemberEntry* member = FindMemberTable(tableId)) rules.baseScore = static_cast<uint32_t>(member->table.baseScore);
    rules.botDelayMs = m_options.botDelayMs;
    rules.turnTimeoutMs = m_options.turnTimeoutMs;
    rules.dealMs = m_options.dealMs;
    rules.autoplayPlayers = m_options.autoplay;
    rules.gameLimit = m_options.gamesPerTable;
    // Table and room id are mixed in so that tables differ from each other while a run with the
    // same seed can be repeated. Unsigned overflow wraps harmlessly.
    const uint32_t seed = m_options.seed + 7919u * tableId + m_room.id;
    entry->table = std::make_unique<Table>(tableId, rules, *entry, seed);
    entry->chat = std::make_unique<TableChat>(*entry->table, *entry, seed, m_options.botFaceMs);
    entry->users[chair] = userId;
    entry->table->Seat(chair, static_cast<uint32_t>(userId), false);
    // Players seated together keep the chairs after this one free for the others to come; a
    // created member table keeps one for a player who has its password.
    const MemberEntry* member = FindMemberTable(tableId);
    // How many chairs stay free. seatTogether 1 gives 0 and two bots, 2 gives one free chair and
    // one bot, 3 gives two free chairs and no bot. A created member table gets one free chair, a
    // starting one none.
    int waiting = member ? (member->created ? 1 : 0) : m_options.seatTogether - 1;
    // Goes round from the player's chair: from chair 2 it visits 0, then 1. The free chairs come
    // first, then the bots.
    for (int step = 1; step < 3; ++step) {
        const int c = (chair + step) % 3;
        if (waiting-- > 0) continue;
        PlayerProfile& bot = entry->bots[c];
        const uint32_t n = m_nextBot++;
        bot.userId = static_cast<int32_t>(kFirstBotId + n);
        bot.headId = static_cast<uint16_t>(n % 8);
        bot.gold = kBotGold;
        bot.nickname = "\xBB\xFA\xC6\xF7\xC8\xCB" + std::to_string(n);  // 机器人 in GBK
        entry->table->Seat(c, static_cast<uint32_t>(bot.userId), true);
    }
    // The entry stays at its heap address when the pointer moves into the map, so this reference
    // and the host reference given to the table remain valid.
    TableEntry& made = *entry;
    m_tables[tableId] = std::move(entry);
    // Seat record first, then the seating messages, then the bots: Connection needs the record to
    // reach the player, and the client should know its chairs before the table sends anything
    // about them.
    m_seated[userId] = Seated{tableId, chair, connection};
    SendSeating(connection, userId, made, false);
    made.table->BotsGetReady();
    MemberTableSeats(tableId);
}

// Tells one connection the whole table: its own seat first, then the used chairs going round from
// it (from chair 1: 2, then 0), then flags, snapshot and missions. The user must already be in
// m_seated, because at() throws otherwise.
void RoomService::SendSeating(int connection, int32_t userId, TableEntry& entry, bool withSnapshot) {
    Player* player = m_players.Find(userId);
    const int mine = m_seated.at(userId).chair;
    const uint16_t chair = static_cast<uint16_t>(mine);
    m_loop.Send(connection, msg::kSeated, body::Seated(entry.id, chair));
    m_loop.Send(connection, msg::kPlayerSit, body::SeatInfo(entry.id, chair, entry.table->IsReady(chair), player->profile));
    for (int step = 1; step < 3; ++step) {
        const int c = (mine + step) % 3;
        if (!entry.table->IsUsed(c)) continue;
        const Player* other = entry.users[c] ? m_players.Find(entry.users[c]) : nullptr;
        m_loop.Send(connection, msg::kPlayerSit,
                    body::SeatInfo(entry.id, static_cast<uint16_t>(c), entry.table->IsReady(c),
                                   other ? other->profile : entry.bots[c]));
    }
    m_loop.Send(connection, msg::kRoomFlags, body::RoomFlags(m_room.flags));
    if (withSnapshot) m_loop.Send(connection, msg::kSnapshot, body::SnapshotBody(entry.table->SnapshotFor(mine)));
    // The room's profile carries no missions: the table's mission buttons read them from here.
    m_loop.Send(connection, msg::kMissionList, missions::MissionListWithProgress(*player));
}

// The table's mission buttons: 50/2 take on, 50/3 claim, 50/4 refresh (sign-in stays the hall's).
void RoomService::MissionRequest(int connection, Player& player, uint16_t subCmd, const Bytes& body) {
    missions::Answers answers;
    std::string why;
    bool ok = false;
    // The chosen function fills `answers` or sets `why`; answers are sent only on success.
    if (subCmd == msg::kAcceptMissions.sub) ok = missions::Accept(player, body, answers, why);
    else if (subCmd == missions::kClaim.sub) ok = missions::Claim(player, body, answers, why);
    else if (subCmd == missions::kRefresh.sub) ok = missions::Refresh(player, body, answers, why);
    else why = "not served at a table";
    if (!ok) return Refuse(connection, msg::kAcceptMissions.main, subCmd, body, why);
    m_loop.Log().Event(Role(), "player " + std::to_string(player.profile.userId) + " mission request 50/" +
                                   std::to_string(subCmd), connection);
    for (const auto& answer : answers) m_loop.Send(connection, answer.first, answer.second);
}

// Reports the other chairs as left to the player who moves, because LeaveTable tells just those
// who stay. This must come first: if no other player sits there, LeaveTable destroys the table.
void RoomService::ChangeTable(int connection, int32_t userId) {
    // A copy, since LeaveTable erases the record and the chair and table are needed afterwards.
    const Seated where = m_seated[userId];
    TableEntry& old = TableAt(where.table);
    for (int c = 0; c < 3; ++c) {
        if (c == where.chair || !old.table->IsUsed(c)) continue;
        m_loop.Send(connection, msg::kPlayerLeave,
                    body::TableUser(old.id, static_cast<uint16_t>(c), old.table->UserAt(c)));
    }
    LeaveTable(userId);
    // The player keeps the chair number: a waiting table is joined just if that chair is free
    // there, otherwise a new table opens with the player in it.
    SeatPlayer(connection, userId, where.chair, where.table);
}

void RoomService::LeaveTable(int32_t userId) {
    auto seated = m_seated.find(userId);
    if (seated == m_seated.end()) return;
    const Seated where = seated->second;
    TableEntry& entry = TableAt(where.table);
    // Only players count as others. A table left with nothing but bots is removed whole, and the
    // entry reference must not be used after that.
    bool others = false;
    for (int c = 0; c < 3; ++c) others = others || (c != where.chair && entry.users[c]);
    if (!others) return RemoveTable(where.table);
    // Erasing the seat and clearing the chair before the messages below means the leaver is not
    // among those who get them.
    m_seated.erase(seated);
    entry.users[where.chair] = 0;
    entry.table->Unseat(where.chair);
    entry.chat->ChairLeft(where.chair);
    MemberTableSeats(entry.id);
    for (int c = 0; c < 3; ++c) {
        entry.ToChair(c, msg::kPlayerLeave,
                      body::TableUser(entry.id, static_cast<uint16_t>(where.chair), static_cast<uint32_t>(userId)));
    }
}

// Runs later than the game's end, so it checks again: the table may be gone, a new game may run,
// or a player may have come back.
void RoomService::DropAwayPlayers(uint16_t tableId) {
    auto it = m_tables.find(tableId);
    if (it == m_tables.end() || it->second->table->Running()) return;
    // Copied because LeaveTable clears entries, and the last one to leave destroys the table. With
    // two away players and nobody else, the first frees a chair and the second removes the table.
    const std::array<int32_t, 3> users = it->second->users;
    for (int c = 0; c < 3; ++c) {
        auto seated = users[c] ? m_seated.find(users[c]) : m_seated.end();
        if (seated != m_seated.end() && seated->second.table == tableId && seated->second.connection == 0) LeaveTable(users[c]);
    }
}

RoomService::TableEntry& RoomService::TableAt(uint16_t tableId) {
    // Every seat names a table of this room: both are made and removed together.
    return *m_tables.at(tableId);
}

void RoomService::RemoveTable(uint16_t tableId) {
    auto it = m_tables.find(tableId);
    if (it == m_tables.end()) return;
    // Seats go before the table so that none is left naming a missing one, which TableAt depends
    // on. The table id is compared so that a seat elsewhere survives.
    for (int32_t user : it->second->users) {
        auto seated = user ? m_seated.find(user) : m_seated.end();
        if (seated != m_seated.end() && seated->second.table == tableId) m_seated.erase(seated);
    }
    m_tables.erase(it);
    MemberTableFreed(tableId);
}

// A connection replaced by a newer login has no session any more and ends at the lookup. Otherwise
// a running game keeps the seat with connection 0, and a waiting table is left at once.
void RoomService::OnClosed(int connection) {
    if (m_speakers) m_speakers->Leave(connection);
    auto session = m_sessions.find(connection);
    if (session == m_sessions.end()) return;
    const int32_t userId = session->second;
    // Erased before LeaveTable, so that MemberTableFreed no longer counts this connection as the
    // owner's presence.
    m_sessions.erase(session);
    auto seated = m_seated.find(userId);
    if (seated != m_seated.end() && seated->second.connection == connection) {
        TableEntry& entry = TableAt(seated->second.table);
        if (entry.table->Running()) {
            // The game goes on, played for the player, who may come back to it.
            seated->second.connection = 0;
            entry.table->SetConnected(seated->second.chair, false);
        } else {
            LeaveTable(userId);
        }
    }
    // Comes after the seat is settled: a created table still in use is skipped here and goes
    // later, through MemberTableFreed, when it empties.
    OwnerLeft(userId);
}

// --- Member tables ---

RoomService::MemberEntry* RoomService::FindMemberTable(uint16_t tableId) {
    // The pointer returned leads into the vector, so adding or erasing a member table makes it
    // invalid.
    for (MemberEntry& m : m_memberTables) {
        if (m.table.id == tableId) return &m;
    }
    return nullptr;
}

void RoomService::ToRoom(const msg::Id& message, const Bytes& body) {
    for (const auto& session : m_sessions) m_loop.Send(session.first, message, body);
}

// Returns false if there is no such member table, and true once the player is seated or refused.
// The first failing check decides the code: full or running, password, a game in another room,
// then the table's minimum carry. With a minimum of 5000, a player holding 4999 is refused.
bool RoomService::SeatAtMemberTable(int connection, int32_t userId, const body::EnterTableRequest& request) {
    if (!IsMemberRoom()) return false;
    MemberEntry* member = FindMemberTable(request.table);
    if (!member) return false;
    const Player* player = m_players.Find(userId);
    int32_t code = 0;
    // The live table, present just while somebody plays there; a listed table without one is
    // opened by the first player who sits down.
    auto seated = m_tables.find(member->table.id);
    bool freeChair = false;
    for (int c = 0; seated != m_tables.end() && c < 3; ++c) freeChair = freeChair || !seated->second->table->IsUsed(c);
    if (seated != m_tables.end() && (!freeChair || seated->second->table->Running())) {
        code = msg::kSeatFull;
    } else if ((member->table.flags & body::kTablePassword) && request.password != member->password) {
        code = msg::kSeatBadPassword;
    } else if (player->runningRoom != 0 && player->runningRoom != m_room.id) {
        code = msg::kSeatInGame;
    } else if (player->profile.gold < member->table.minCarry) {
        code = msg::kSeatGold;
    }
    if (code) {
        m_loop.Send(connection, msg::kSeatRefused, body::Code(code));
        return true;
    }
    if (seated != m_tables.end()) return JoinTable(connection, userId, *seated->second, -1);
    SeatAtNewTable(connection, userId, -1, member->table.id);
    return true;
}

// Recounts the used chairs, bots included, and tells the room; for an ordinary table it does
// nothing. A created table with its owner and one bot shows 2 and stays open; the next player
// makes 3 and sets the running flag.
void RoomService::MemberTableSeats(uint16_t tableId) {
    MemberEntry* member = FindMemberTable(tableId);
    auto it = m_tables.find(tableId);
    if (!member || it == m_tables.end()) return;
    uint16_t players = 0;
    for (int c = 0; c < 3; ++c) players = static_cast<uint16_t>(players + (it->second->table->IsUsed(c) ? 1 : 0));
    // A full table is taken: it shows as playing until somebody gets up.
    const uint16_t flags = players == kTableSeats ? member->table.flags | body::kTableRunning
                                                  : member->table.flags & ~body::kTableRunning;
    member->table.players = players;
    member->table.flags = static_cast<uint16_t>(flags);
    ToRoom(msg::kTableState, body::MemberTableState(tableId, member->table.flags, players));
}

void RoomService::CreateMemberTable(int connection, int32_t userId, const Bytes& body) {
    const msg::Id id = msg::kCreateTable;
    body::CreateTableRequest request;
    std::string why;
    // The comma expressions store the reason and then return false, so one exit below reports
    // whatever check failed.
    const bool valid = [&] {
        if (!IsMemberRoom()) return why = "table creation outside a member-table room", false;
        if (!body::ReadCreateTableRequest(body, request, why)) return false;
        if (request.name.empty()) return why = "table creation without a name", false;
        if (request.baseScore <= 0 || request.minCarry < 0) return why = "table creation with a base score or carry out of range", false;
        return true;
    }();
    if (!valid) {
        Refuse(connection, id.main, id.sub, body, why);
        m_loop.Send(connection, msg::kCreateTableRefused, body::Code(msg::kCreateFailed));
        return;
    }
    // Names must be unique among the tables now listed, the starting ones included; a name is free
    // again once its table is removed.
    for (const MemberEntry& m : m_memberTables) {
        if (m.table.name == request.name) {
            m_loop.Send(connection, msg::kCreateTableRefused, body::Code(msg::kCreateNameTaken));
            return;
        }
    }
    const Player* player = m_players.Find(userId);
    if (player->profile.gold < request.minCarry) {
        m_loop.Send(connection, msg::kCreateTableRefused, body::Code(msg::kCreateGold));
        return;
    }
    // Ordinary tables draw their ids from the same number range, so live tables are checked as
    // well as listed ones, and the id that stands for any table is skipped.
    while (FindMemberTable(m_nextMemberTable) || m_tables.count(m_nextMemberTable) || m_nextMemberTable == body::kAnyTable)
        m_nextMemberTable = static_cast<uint16_t>(m_nextMemberTable + 1);
    MemberEntry made;
    made.table.id = m_nextMemberTable++;
    made.table.flags = request.password.empty() ? 0 : body::kTablePassword;
    made.table.owner = userId;
    made.table.baseScore = request.baseScore;
    made.table.minCarry = request.minCarry;
    made.table.name = request.name;
    made.password = request.password;
    made.created = true;
    m_memberTables.push_back(made);
    m_loop.Log().Event(Role(), "member table " + std::to_string(made.table.id) + " created", connection);
    // Announced before the creator sits down, so that clients know the table when MemberTableSeats
    // reports its state. A creator who already has a seat keeps it, and the new table waits empty
    // in the list.
    ToRoom(msg::kTableChanged, body::MemberTableBody(made.table));
    // The creator sits at the new table at once (3/110 ends the creation's wait).
    if (!m_seated.count(userId)) SeatAtNewTable(connection, userId, -1, made.table.id);
}

// Called when a table closes. A created one whose owner has no session left is removed from the
// list; any other stays listed with no players and without the running flag, ready to be opened
// again.
void RoomService::MemberTableFreed(uint16_t tableId) {
    MemberEntry* member = FindMemberTable(tableId);
    if (!member) return;
    bool ownerHere = false;
    for (const auto& session : m_sessions) ownerHere = ownerHere || session.second == member->table.owner;
    if (member->created && !ownerHere) {
        // Nobody sits at it and its owner has left the room: it goes.
        const uint16_t id = member->table.id;
        // The pointer difference gives the index to erase. The id was copied first because the
        // erase invalidates `member`.
        m_memberTables.erase(m_memberTables.begin() + (member - m_memberTables.data()));
        ToRoom(msg::kTableRemoved, body::TableId(id));
        return;
    }
    member->table.players = 0;
    member->table.flags = static_cast<uint16_t>(member->table.flags & ~body::kTableRunning);
    ToRoom(msg::kTableState, body::MemberTableState(tableId, member->table.flags, 0));
}

void RoomService::OwnerLeft(int32_t userId) {
    for (const auto& session : m_sessions) {
        if (session.second == userId) return;  // still in the room on another connection
    }
    for (auto it = m_memberTables.begin(); it != m_memberTables.end();) {
        // A table with a live game entry is kept even without its owner; RemoveTable leads to its
        // removal later.
        if (it->created && it->table.owner == userId && !m_tables.count(it->table.id)) {
            const uint16_t tableId = it->table.id;
            // Erase returns the next element, so the loop does not advance itself here; the id is
            // saved beforehand for the message.
            it = m_memberTables.erase(it);
            ToRoom(msg::kTableRemoved, body::TableId(tableId));
        } else {
            ++it;
        }
    }
}

} // namespace localserver

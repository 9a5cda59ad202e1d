#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "localserver/Players.h"
#include "localserver/RoomCatalog.h"
#include "localserver/speaker/SpeakerService.h"
#include "localserver/ServerOptions.h"
#include "localserver/game/Table.h"
#include "localserver/minigame/MiniGameService.h"
#include "localserver/net/ServerLoop.h"

namespace localserver {

// One room server: the room login 3/10 → 3/100, seating at a table with two bots (3/15, 3/11, or
// unprompted after the login of a player whose game is still running), changing tables, leaving
// (3/12 closes the connection), the table's messages, its chat with TableChat, the table's missions
// (50/202 after seating; 50/2, 50/3, 50/4), and the guesses on a
// won game (80/2 → 80/110 and 53/100, MiniGameService). Loop thread only.
//
// Seated together (--seat-together N): a table keeps N chairs for players and has 3 - N bots; a
// player who asks for a seat takes a free chair of a table that waits, and its players see the
// newcomer's 4/120; one who gets up between games leaves the chair free (4/121 to the others).
//
// Seating sends 3/110, then 4/120 of the player, then 4/120 of the other two chairs, then 100/7.
// A return to a running game sends the same, then the snapshot 100/18. Changing tables (3/11 at a
// table, between games) keeps the player's chair: 4/121 for each bot of the old table, then the
// seating of a new table as above. The client takes that as a fresh seating: its own 4/120 keeps
// the held seat 0 (same chair, same user) and takes the new table id, the bots sit relative to it.
//
// A member-table room (type 6) also keeps the member tables: three of its own and those players
// create (3/14 → 3/152 to everybody in the room, or 3/140). Its room login is followed by the list
// 3/151 (mode 0); 3/11 with a table's id seats the player there (3/111 4 when it is taken, 512 for
// a wrong password, 256 without its minimum gold), and 3/153 tells the room the seats taken. One of
// the room's own tables seats a player with two bots; a created table seats its creator at once
// (the 3/110 ends the creator's wait) with one bot, and keeps the third chair for a player who
// knows its password. A created table goes (3/141) when its owner has left the room and nobody
// sits at it.
class RoomService : public ConnectionHandler {
public:
    RoomService(ServerLoop& loop, Players& players, const RoomDef& room, const ServerOptions& options,
                std::function<void()> gameFinished);
    ~RoomService() override;

    std::string Role() const override { return "room:" + std::to_string(m_room.id); }
    void OnMessage(int connection, uint16_t mainCmd, uint16_t subCmd, const Bytes& body) override;
    void OnClosed(int connection) override;

    const RoomDef& Room() const { return m_room; }
    // The loudspeaker (51/2 of item 11) and its listeners; none: 51/2 is not served here.
    void SetSpeakers(SpeakerService* speakers) { m_speakers = speakers; }

private:
    struct TableEntry;
    struct Seated {
        uint16_t table = 0;
        int chair = 0;
        int connection = 0;  // 0 while the player is away
    };

    void Login(int connection, const Bytes& body);
    // At a table that waits for players (seated together), else at a new one; never at `avoidTable`.
    void SeatPlayer(int connection, int32_t userId, int chair, uint16_t avoidTable = 0);
    bool JoinWaitingTable(int connection, int32_t userId, int chair, uint16_t avoidTable);
    // Takes a free chair of the table (`chair` -1: any); false when none is free.
    bool JoinTable(int connection, int32_t userId, TableEntry& entry, int chair);
    // The player gets up: the others at the table see the chair empty; the last player takes the table.
    void LeaveTable(int32_t userId);
    void DropAwayPlayers(uint16_t tableId);
    // `tableId` 0: the room's next free table number.
    void SeatAtNewTable(int connection, int32_t userId, int chair, uint16_t tableId = 0);
    void ChangeTable(int connection, int32_t userId);
    void MissionRequest(int connection, Player& player, uint16_t subCmd, const Bytes& body);
    void SendSeating(int connection, int32_t userId, TableEntry& entry, bool withSnapshot);
    TableEntry& TableAt(uint16_t table);
    void RemoveTable(uint16_t table);
    void Refuse(int connection, uint16_t mainCmd, uint16_t subCmd, const Bytes& body, const std::string& why);
    uint16_t NextTableId();

    // Member tables.
    struct MemberEntry {
        body::MemberTable table;
        std::string password;
        bool created = false;  // by a player, not one of the room's own
    };
    bool IsMemberRoom() const { return m_room.type == kMemberTableType; }
    MemberEntry* FindMemberTable(uint16_t tableId);
    void ToRoom(const msg::Id& message, const Bytes& body);
    // 3/11 with a table number: false when the request is not for a member table.
    bool SeatAtMemberTable(int connection, int32_t userId, const body::EnterTableRequest& request);
    void CreateMemberTable(int connection, int32_t userId, const Bytes& body);
    void MemberTableFreed(uint16_t tableId);
    // 3/153 with the member table's seats taken (nothing for other tables).
    void MemberTableSeats(uint16_t tableId);
    void OwnerLeft(int32_t userId);

    ServerLoop& m_loop;
    Players& m_players;
    RoomDef m_room;
    const ServerOptions& m_options;
    std::function<void()> m_gameFinished;
    std::mt19937 m_rng;
    std::map<int, int32_t> m_sessions;   // connection → logged-in user
    std::map<int32_t, Seated> m_seated;  // user → where the user sits
    std::map<uint16_t, std::unique_ptr<TableEntry>> m_tables;
    uint16_t m_nextTable = 1;
    uint32_t m_nextBot = 1;
    std::set<int32_t> m_droppedOnce;  // players the mid-game fault has dropped once
    std::vector<MemberEntry> m_memberTables;
    SpeakerService* m_speakers = nullptr;
    uint16_t m_nextMemberTable = 101;
    MiniGameService m_miniGames;  // the guesses after a game
};

} // namespace localserver

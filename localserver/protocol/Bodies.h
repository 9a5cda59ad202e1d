#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Every message body the local server reads or writes, laid out in this one place (little-endian,
// unaligned; texts NUL-terminated, GBK). Readers are strict: a body must have exactly the length its
// fields give, else the reader fails with a reason and the caller refuses the message.
namespace localserver {

using Bytes = std::vector<uint8_t>;

// The profile numbers the server keeps per player and sends in 1/111, 3/100 and 4/120.
struct PlayerProfile {
    int32_t userId = 0;
    uint16_t headId = 0;
    uint8_t vipLevel = 0;
    int32_t level = 1;
    int32_t gold = 0;
    int32_t ingots = 0;
    int32_t jcoins = 0;
    // Game statistics: entry 1 games won, entry 2 games lost (the player card and the hall's
    // new-player rule read entries 1 to 3).
    std::array<int32_t, 8> stats{};
    std::string nickname;  // GBK
    // The items held, as (item id, count), in the order they are sent.
    std::vector<std::pair<int32_t, int32_t>> items;
};

namespace body {

// ---- Client to server ----

// 1/10: u16 channel, u16 login word, byte 0xFF, account text, one 0 byte, password text.
struct AccountQuery {
    uint16_t channel = 0;
    uint16_t loginWord = 0;
    std::string account;
    std::string password;
};
bool ReadAccountQuery(const Bytes& body, AccountQuery& out, std::string& why);

// 1/11 and 3/10: u16 channel, u16 login word, i32 game id, i32 client version, i32 user id,
// password text.
struct GameLogin {
    uint16_t channel = 0;
    uint16_t loginWord = 0;
    int32_t gameId = 0;
    int32_t version = 0;
    int32_t userId = 0;
    std::string password;
};
bool ReadGameLogin(const Bytes& body, GameLogin& out, std::string& why);

// 3/11: u16 1, u16 table (0xFFFF any), u16 chair (0xFFFF any), u16 n, n password bytes and a NUL.
struct EnterTableRequest {
    uint16_t table = 0xFFFF;
    uint16_t chair = 0xFFFF;
    std::string password;
};
constexpr uint16_t kAnyTable = 0xFFFF;
bool ReadEnterTableRequest(const Bytes& body, EnterTableRequest& out, std::string& why);

// 3/14: i32 base score, i32 minimum carry, i32 0, name text, password text (both as the creator
// typed them: UTF-8; an empty password is one NUL).
struct CreateTableRequest {
    int32_t baseScore = 0;
    int32_t minCarry = 0;
    std::string name;
    std::string password;
};
bool ReadCreateTableRequest(const Bytes& body, CreateTableRequest& out, std::string& why);

// 0/2: u32 clock ms, u32 0 (8 bytes). The answer repeats the body.
bool ReadHeartbeat(const Bytes& body, std::string& why);
// 100/50: u16 1.  100/51: one byte 0..3.  100/52: byte n, n cards.  100/53: one byte 0.
bool ReadBlackDig(const Bytes& body, std::string& why);
bool ReadBid(const Bytes& body, uint8_t& bid, std::string& why);
bool ReadPlay(const Bytes& body, std::vector<uint8_t>& cards, std::string& why);
bool ReadEndAutoPlay(const Bytes& body, std::string& why);
// 50/2: u16 n, n u16 mission ids; n is at least 1 and no id is 0.
bool ReadAcceptMissions(const Bytes& body, std::vector<uint16_t>& ids, std::string& why);
// 51/2 (13 bytes and the text): i32 item id, i32 count, i32 target user id, NUL-terminated text.
struct UseItem {
    int32_t itemId = 0;
    int32_t count = 0;
    int32_t target = 0;
    std::string text;
};
bool ReadUseItem(const Bytes& body, UseItem& out, std::string& why);
// 51/3 (56 bytes): i32 item id, u16 param1, u16 param2, char[24] phone, char[24] identity number;
// both texts NUL-terminated inside their fields.
struct Exchange {
    int32_t itemId = 0;
    uint16_t param1 = 0;
    uint16_t param2 = 0;
    std::string phone;
    std::string identity;
};
bool ReadExchange(const Bytes& body, Exchange& out, std::string& why);
// Bodies without fields (2/12, 3/12, 3/15, 4/10).
bool ReadEmpty(const Bytes& body, std::string& why);

// How many leading bytes of a client body the log may show: the login bodies end with the
// password, which never goes into the log.
size_t LoggableLength(uint16_t mainCmd, uint16_t subCmd, const Bytes& body);

// ---- Server to client ----

// One recharge reward (16 bytes: i32 kind, amount, item id, reserved); kind 0 is gold.
struct ChargeRewardBody {
    int32_t kind = 0;
    int32_t amount = 0;
    int32_t itemId = 0;
};
// 2/150: i32 0, i32 goods id, i32 amount, i32 0, i32 reward count, the rewards (one 16-byte zero
// place when there are none), i32 first-charge reward count, those rewards (none: nothing).
Bytes RechargeArrived(int32_t goodsId, int32_t amount, const std::vector<ChargeRewardBody>& rewards,
                      const std::vector<ChargeRewardBody>& firstCharge);
Bytes Code(int32_t code);          // 1/101, 1/112, 3/101, 3/111: i32 reason code
Bytes UserId(int32_t userId);      // 1/100: i32 user id
// 1/110: u32 IPv4 address in network order, u16 port, u16 server id.
Bytes Redirect(uint32_t addressNetworkOrder, uint16_t port, uint16_t serverId);
// 1/111 profile A: the fixed head to offset 59, 4 bytes, nickname at 64, 4 bytes, second text,
// ingots, 小J, gold, two wealth values, 4 bytes, wealth text, then the lists (items, offered
// missions, quads, missions, pairs; every empty list followed by the place of one element), ValueG,
// ValueH.
// `lastSignedDay` (InfoE) and `signInDay` (InfoF) tell the hall whether a sign-in prompt is due:
// 0xFFFF in `signInDay` is none.
constexpr uint16_t kNoSignInDue = 0xFFFF;
Bytes ProfileA(const PlayerProfile& p, uint16_t lastSignedDay = 0, uint16_t signInDay = kNoSignInDue);
// 3/100 profile B: the head to offset 55, 4 bytes, nickname at 60, the five wealth values, 4 bytes,
// wealth text, the lists without the pairs, ValueG, ValueH.
Bytes ProfileB(const PlayerProfile& p);
// 51/103 (16 bytes): i32 user who used it, i32 target, i32 item id, i32 count.
Bytes ItemUsed(int32_t userId, int32_t target, int32_t itemId, int32_t count);
// 51/107 (12 bytes): i32 item id, u16 param1 of the request, u16 0, i32 result (0 submitted).
Bytes ExchangeResult(int32_t itemId, uint16_t param1, int32_t result);
// 53/100: the five balances, 4 bytes, the wealth text, i32 n, n items (i32 id, i32 count).
Bytes Wealth(const PlayerProfile& p);
Bytes Seated(uint16_t table, uint16_t chair);  // 3/110: u16 table id, u16 seat
// 0/100: the whole body is one text.
Bytes TopTip(const std::string& text);
// 0/110: 8 bytes 0, nickname, 4 bytes 0, text, 4 bytes 0, i32 colour.
Bytes Speaker(const std::string& nickname, const std::string& text, int32_t colour);

// A member table in wire form (18 bytes and the name): u16 id, u16 state flags (bit 0 password
// set, bit 2 game running), i32 owner's user id, i32 base score, i32 minimum carry, i16 players,
// the name as its creator typed it (UTF-8), NUL-terminated.
struct MemberTable {
    uint16_t id = 0;
    uint16_t flags = 0;
    int32_t owner = 0;
    int32_t baseScore = 0;
    int32_t minCarry = 0;
    uint16_t players = 0;
    std::string name;
};
constexpr uint16_t kTablePassword = 0x0001;
constexpr uint16_t kTableRunning = 0x0004;
// 3/151: u16 n, u16 mode (0 the whole list, other: tables to replace or add), n tables.
Bytes MemberTableList(uint16_t mode, const std::vector<MemberTable>& tables);

// One mission the player runs: its id and status (0 going, 1 done).
struct Mission {
    uint16_t id = 0;
    uint16_t status = 0;
};
// 50/202: the offered ids (u16 n, n u16; two 0 bytes after n = 0), no quads (u16 0, eight 0 bytes),
// the missions (u16 n, n records: u16 id, u16 0, i32 0, u16 status, u16 0 progress items and the
// place of one, eight 0 bytes).
Bytes MissionList(const std::vector<uint16_t>& offered, const std::vector<Mission>& missions);
Bytes MemberTableBody(const MemberTable& table);  // 3/152: one table
// 3/153: u16 table id, u16 state flags, u16 players.
Bytes MemberTableState(uint16_t table, uint16_t flags, uint16_t players);
Bytes TableId(uint16_t table);  // 3/141: u16 table id

// 2/170 (12 bytes): u16 result (0 granted), u16 claims today, u16 claims per day, u16 gold
// granted, i32 minutes to the next claim. 2/100 has no body.
Bytes FreeGoldResult(uint16_t result, uint16_t claimsToday, uint16_t claimsPerDay, uint16_t gold, int32_t minutes);
// 4/120 (68 bytes and the nickname): u16 table, u16 chair, u32 user, u16 head, byte status (3
// ready), 3 bytes, byte extra, byte VIP, i32 InfoC, i32 level, i32 InfoD, i32 gold, 8 × i32
// statistics, 4 bytes, nickname.
Bytes SeatInfo(uint16_t table, uint16_t chair, bool ready, const PlayerProfile& p);
// 4/100 ready and 4/121 left: u16 table, u16 chair, u32 user (8 bytes).
Bytes TableUser(uint16_t table, uint16_t chair, uint32_t userId);

// Main 100.
Bytes RoomFlags(uint16_t flags);        // 100/7: u16 flags
Bytes Deal();                           // 100/8: u16 0
Bytes BlackDigDone(uint16_t chair);     // 100/9: u16 chair
// 100/10 (21 bytes): u32 base score, byte first bidder, 16 cards.
Bytes Start(uint32_t baseScore, uint8_t firstBidder, const std::vector<uint8_t>& cards);
// 100/11 (8 bytes): byte chair, byte bid, byte next bidder (255 none), byte highest, 4 bytes 0.
Bytes BidDone(uint8_t chair, uint8_t bid, uint8_t next, uint8_t highest);
// 100/13 (16 bytes).
struct LordDecided {
    uint8_t lord = 0;
    uint8_t leader = 0;
    uint8_t bottomKind = 0;
    uint8_t baseMultiple = 1;
    uint16_t multiple = 1;
    uint8_t taskType = 0;
    uint16_t taskMultiple = 0;
    uint16_t taskValue = 0;
    std::array<uint8_t, 4> bottom{};
};
Bytes LordDecidedBody(const LordDecided& d);
// 100/14 (10 + n bytes, at least 11: a pass carries one 0 pad byte): byte new trick, byte must
// lead next, byte chair, 3 bytes 0, u16 multiple, byte next chair (255 nobody), byte n, n cards.
struct PlayDone {
    uint8_t newTrick = 0;
    uint8_t nextMustLead = 0;
    uint8_t chair = 0;
    uint16_t multiple = 1;
    uint8_t next = 255;
    std::vector<uint8_t> cards;
};
Bytes PlayDoneBody(const PlayDone& d);
// 100/16: bytes a, b, c (counts of chairs 0, 1, 2), then the cards of chair 0, 1, 2.
Bytes ShowHands(const std::array<std::vector<uint8_t>, 3>& hands);
// 100/17 (22 bytes): u32 base, byte 1 when the lord won, byte lord chair, u16 0, u16 multiple,
// 3 × i32 gold changes of chairs 0, 1, 2.
Bytes Result(uint32_t baseScore, bool lordWon, uint8_t lord, uint16_t multiple,
             const std::array<int32_t, 3>& changes);
// 100/18 (76 bytes), the table as one chair sees it.
struct Snapshot {
    uint32_t baseScore = 0;
    uint8_t phase = 0;  // 0 no game, 100 bidding, 101 playing
    uint8_t highestOrMultiple = 0;
    uint8_t lord = 255;
    std::array<uint8_t, 3> bids{255, 255, 255};
    uint8_t lastChair = 255;
    uint8_t turn = 255;
    uint8_t mustLead = 0;
    std::array<uint8_t, 3> autoPlay{};
    std::array<uint8_t, 4> bottom{};
    std::array<uint8_t, 3> counts{};
    std::vector<uint8_t> myCards;    // at most 20
    std::vector<uint8_t> lastCards;  // at most 20
    uint8_t taskType = 0;
    uint16_t taskMultiple = 0;
    uint16_t taskValue = 0;
};
Bytes SnapshotBody(const Snapshot& s);
Bytes AutoPlay(uint8_t chair, uint8_t flag);  // 100/19: byte chair, byte flag

} // namespace body
} // namespace localserver

namespace localserver::body {
// 4/151 (60 bytes): u32 user id, i32 InfoC, byte VIP level, 3 bytes, i32 level, i32 InfoD,
// i32 gold, 4 bytes, 8 × i32 game statistics.
Bytes SeatNumbers(const PlayerProfile& p);
// 5/102 (4 bytes): i32 the new gold balance.
Bytes GoldBalance(int32_t gold);
} // namespace localserver::body

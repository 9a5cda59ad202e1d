#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace localserver {

// A game server of the server list: the hall (10030) or one room, each on its own port (the room
// login names no room, so a room server knows its room by its port).
struct RoomDef {
    uint16_t id = 0;
    int type = 0;
    std::string name;  // GBK
    int32_t baseGold = 0;
    int32_t minGold = 0;
    int32_t maxGold = 0;
    uint16_t flags = 0;  // 100/7: bit 1 bombs, bit 2 bombs double, bit 5 doubling
    uint16_t port = 0;
};

constexpr uint16_t kHallServerId = 10030;
constexpr int kMemberTableType = 6;

// The rooms the hall's room cards name: 10037 classic, 10031 and 10032 multi, 10038 multi with
// bombs, 10036 member tables (type 6). Ports 0 until the servers listen.
std::vector<RoomDef> BuiltInRooms();
RoomDef HallServer();

// "phoneServer2.xml": one element per server; `ver` on the root changes with the content, so the
// client's resource update fetches a list whose ports changed.
std::string ServerListXml(const RoomDef& hall, const std::vector<RoomDef>& rooms);
// The root's "ver" of a generated file.
std::string ContentVersion(const std::string& text);

} // namespace localserver

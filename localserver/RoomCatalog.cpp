/*
 * Describes the built-in rooms and the hall, and writes them as the XML server list, whose version
 * is a hash of its own elements.
 */
#include "localserver/RoomCatalog.h"

#include <cstdio>

namespace localserver {

std::vector<RoomDef> BuiltInRooms() {
    // Names in GBK: 普通场, 加倍场, 高倍场, 炸弹场, 会员场.
    return {
        {10037, 1, "\xC6\xD5\xCD\xA8\xB3\xA1", 10, 0, 50000, 0x0000, 0},
        {10031, 2, "\xBC\xD3\xB1\xB6\xB3\xA1", 50, 1000, 200000, 0x0020, 0},
        {10032, 2, "\xB8\xDF\xB1\xB6\xB3\xA1", 200, 5000, 1000000, 0x0020, 0},
        {10038, 3, "\xD5\xA8\xB5\xAF\xB3\xA1", 100, 2000, 500000, 0x0026, 0},
        {10036, kMemberTableType, "\xBB\xE1\xD4\xB1\xB3\xA1", 100, 1000, 2000000000, 0x0020, 0},
    };
}

RoomDef HallServer() { return {kHallServerId, 0, "\xB4\xF3\xCC\xFC", 0, 0, 0, 0, 0}; }  // 大厅

// Unsigned arithmetic wraps modulo 2^32 by design of the hash, and the result is padded to eight
// hex digits. Empty text gives the starting value, "811c9dc5".
std::string ContentVersion(const std::string& text) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    char out[16];
    std::snprintf(out, sizeof out, "%08x", hash);
    return out;
}

// The elements are built first because the root's version is computed from them; a changed port
// therefore gives a different hashed text. Names are written without XML escaping, so they must
// hold no markup characters.
std::string ServerListXml(const RoomDef& hall, const std::vector<RoomDef>& rooms) {
    std::string servers;
    auto add = [&servers](const RoomDef& r) {
        servers += "  <server id=\"" + std::to_string(r.id) + "\" type=\"" + std::to_string(r.type) +
                   "\" addr=\"127.0.0.1\" port=\"" + std::to_string(r.port) + "\" match=\"0\" name=\"" + r.name +
                   "\" baseGold=\"" + std::to_string(r.baseGold) + "\" minGold=\"" + std::to_string(r.minGold) +
                   "\" maxGold=\"" + std::to_string(r.maxGold) + "\"/>\n";
    };
    add(hall);
    for (const auto& r : rooms) add(r);
    return "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<servers ver=\"" + ContentVersion(servers) + "\">\n" +
           servers + "</servers>\n";
}

} // namespace localserver

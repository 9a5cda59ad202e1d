#pragma once
#include <cstdint>
#include <string>

// One game server of the server table: the hall (login) server or a room server.
struct ServerRecord {
    uint16_t id = 0;       // the lookup key
    int32_t type = 0;      // server kind as the file gives it; 6 is the member-table room
    std::string addr;      // host to connect to
    uint16_t port = 0;
    uint8_t match = 0;     // 1 for a contest server
    std::string name;
    int32_t baseGold = 0;  // base stake
    int32_t minGold = 0;   // entry limits
    int32_t maxGold = 0;
    std::string cardTip1;
    std::string cardTip2;
};

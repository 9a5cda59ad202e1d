#pragma once
#include <cstdint>
#include <map>

namespace localserver {

// What the mission service keeps of one player for the run (the run is the server's day): the
// progress counted per running mission, the refreshes used and the sign-in state.
struct MissionBook {
    std::map<uint16_t, uint8_t> progress;  // mission id -> games counted
    uint16_t refreshesUsed = 0;
    uint16_t lastSignedDay = 0xFFFF;  // 0 to 6; 0xFFFF none
    bool signedToday = false;
};

} // namespace localserver

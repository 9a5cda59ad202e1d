#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/records/RewardEntry.h"
#include "core/user/UserRecords.h"

// The sign-in and mission bodies, read alike in the hall and at the table. Each Read gives 1 and
// fills `out`, or 0 with `out` untouched when the body is shorter than its layout, a count runs
// past its end or bytes are left after the last element.

// A daily sign-in: u16 sign-in day, u16 n, n 8-byte rewards.
struct SignInResult {
    uint16_t day = 0;
    std::vector<RewardEntry> rewards;

    static int Read(const unsigned char* data, size_t length, SignInResult& out);
};

// The player's missions, three lists one after the other: the offered mission ids (u16 n, n u16;
// the place of one id after n = 0), the quads (u16 n, n × four u16; the place of one after n = 0)
// and the missions (u16 n, n mission records; nothing after n = 0). All three counts 0: 16 bytes.
struct MissionListUpdate {
    std::vector<uint16_t> offered;
    std::vector<UserQuad> quads;
    std::vector<MissionState> missions;

    static int Read(const unsigned char* data, size_t length, MissionListUpdate& out);
};

#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/user/UserRecords.h"

// The bodies that bring the player's profile values, balances and timed items between logins,
// read alike in the hall and at the table. Each Read gives 1 and fills `out`, or 0 with `out`
// untouched when the body is shorter than its layout, a count runs past its end or bytes are
// left after the last element (the counts fix the length).

// The profile update: i32 user id, 3 unread bytes, u8 VIP level, InfoB, InfoC, level, InfoD (i32),
// 8 game statistics, the five balances, 4 unread bytes, a text read past, i32 n, n ItemCount (the
// place of one after n = 0), ValueG and ValueH (i32). The wealth text stays empty.
struct UserInfoUpdate {
    int32_t userId = 0;
    uint8_t vipLevel = 0;
    int32_t infoB = 0;
    int32_t infoC = 0;
    int32_t level = 0;
    int32_t infoD = 0;
    GameStats gameStats = {};
    UserWealth wealth;
    int32_t valueG = 0;
    int32_t valueH = 0;

    static int Read(const unsigned char* data, size_t length, UserInfoUpdate& out);
};

// The balances: the five balances, 4 unread bytes, a text read past, i32 n, n ItemCount (nothing
// after n = 0). The wealth text stays empty.
int ReadWealthUpdate(const unsigned char* data, size_t length, UserWealth& out);

// The timed items: u32 n, n 16-byte TimedItem records (i32 item id, u32 expiry, i32, i32 remaining).
int ReadTimedItems(const unsigned char* data, size_t length, std::vector<TimedItem>& out);

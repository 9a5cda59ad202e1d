#pragma once
#include <cstddef>
#include <cstdint>

// The server's answers about items, read alike in the hall and at the table. Each Read gives 1 and
// fills `out`, or 0 with `out` untouched when the body is shorter than its layout; bytes after
// the layout are not read.

// An item bought: i32 item id, i32 count.
struct BuyItemResult {
    int32_t itemId = 0;
    int32_t count = 0;

    static int Read(const unsigned char* data, size_t length, BuyItemResult& out);
};

// An item used: u32 the user who used it, u32 the user it was used on, i32 item id, i32 count.
struct UseItemResult {
    uint32_t fromUserId = 0;
    uint32_t toUserId = 0;
    int32_t itemId = 0;
    int32_t count = 0;

    static int Read(const unsigned char* data, size_t length, UseItemResult& out);
};

// A synthesis: i32 recipe id, u8 success (non-zero), 1 unread byte, u16 result value.
struct SynthesisResult {
    int32_t recipeId = 0;
    bool success = false;
    uint16_t value = 0;

    static int Read(const unsigned char* data, size_t length, SynthesisResult& out);
};

// An exchange for real goods: i32 item id, u16 count, 2 unread bytes, i32 result (0 submitted).
struct ExchangeResult {
    int32_t itemId = 0;
    uint16_t count = 0;
    int32_t result = 0;

    static int Read(const unsigned char* data, size_t length, ExchangeResult& out);
};

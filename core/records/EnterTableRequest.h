#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The body of a request to sit at a member table (3/11): u16 1, u16 table id, u16 chair (0xFFFF:
// any), u16 password length, then the password's bytes and a NUL (a single NUL without one). The
// password goes out as typed (UTF-8, no conversion).
struct EnterTableRequest {
    static const uint16_t kAnyChair = 0xFFFF;

    uint16_t tableId = 0;
    uint16_t chair = kAnyChair;
    std::string password;

    // A password longer than a u16 can count is sent empty rather than with a wrong length.
    std::vector<unsigned char> Encode() const;
};

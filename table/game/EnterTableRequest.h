#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The body of 3/11, asking the room for a seat: u16 1, u16 table (0xFFFF any), u16 chair (0xFFFF
// any), u16 password length n, then the password and its NUL. The table always asks for any
// table and any chair without a password (9 bytes); the hall names a table and, for a protected
// member table, its password.
struct EnterTableRequest {
    static constexpr uint16_t kAny = 0xFFFF;

    uint16_t table = kAny;
    uint16_t chair = kAny;
    std::string password;

    std::vector<uint8_t> Encode() const;
};

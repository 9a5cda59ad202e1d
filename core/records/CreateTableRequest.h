#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The body of a request to create a member table (3/14): i32 base score, i32 minimum carry, i32 0,
// the name's bytes and a NUL, the password's bytes and a NUL (a single NUL when empty). Both texts
// go out as typed (UTF-8, no conversion).
struct CreateTableRequest {
    int32_t baseScore = 0;
    int32_t minCarry = 0;
    std::string name;
    std::string password;

    std::vector<unsigned char> Encode() const;
};

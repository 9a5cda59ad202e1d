#pragma once
#include <cstdint>
#include <vector>

// One received message as the worker queues it for the main thread.
struct NetMessage {
    uint16_t MainCmd = 0;
    uint16_t SubCmd = 0;
    uint16_t Length = 0;        // at most 4096
    std::vector<uint8_t> Data;  // Length bytes; empty when Length is 0
};

#pragma once
#include <cstdint>
#include <string>

// One entry of a contest list.
struct SoundMatchEntry {
    int32_t userId = 0;
    int32_t votes = 0;    // the popularity count
    int32_t fileSn = 0;   // the entrant's submitted recording, with the user id it names the voice file
    int32_t rank = 0;     // position in its list after sorting, from 1
    std::string userName;  // as the server sent it (GBK)
};

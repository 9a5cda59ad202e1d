#pragma once
#include <cstdint>
#include <string>

// One quick-chat line: ids up to 100 are text phrases, the rest faces.
struct QuickChatEntry {
    int32_t id = 0;
    std::string sentence;
};

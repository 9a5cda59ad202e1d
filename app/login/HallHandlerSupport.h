#pragma once
#include <cstdint>
#include <utility>

#include "engine/cocos2d.h"

// Small helpers of the hall's handlers of mains 5, 50, 51 and 53.
namespace hallhandlers {

// The gold toast of hall and table, on any parent.
void ShowGoldToast(cocos2d::CCNode* parent, const char* text);

// The log line of a body that can't be read as its message says: the message changes nothing.
void LogDropped(uint16_t mainCmd, uint16_t subCmd, uint16_t length);

// The i32 at the start of a body; false (logged) when the body is too short for it.
bool ReadLeadingI32(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length, int32_t& out);

// Runs a seam when it is set.
template <class Seam, class... Args>
void Call(const Seam& seam, Args&&... args) {
    if (seam) seam(std::forward<Args>(args)...);
}

} // namespace hallhandlers

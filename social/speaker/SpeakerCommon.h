#pragma once
#include <cstdint>
#include <string>

#include "engine/cocos2d.h"

// What the hall strip and the table panel share: the message colours, the loudspeaker item and
// the one request that spends it. Main thread only.
namespace speaker {

constexpr int32_t kItemId = 11;  // the loudspeaker
constexpr uint16_t kMainProp = 51;
constexpr uint16_t kSubUseItem = 2;

// 0xRRGGBB (higher bits ignored) as a colour.
cocos2d::ccColor3B ColourOf(int32_t rgb);
// The local speaker log keeps the colour as decimal text; empty (or unreadable) means white.
int32_t ParseLogColour(const std::string& text);

// The signed-in player's loudspeaker count; 0 without a user.
int32_t HeldCount();

// Sends 51/2 {11, 1, own id, text} when a user is signed in and the speaker-ready flag is set,
// then clears the flag (it comes back by itself 2 s later). The text goes out as typed (UTF-8).
// False, and nothing sent, otherwise.
bool SendMessage(const std::string& text);

}  // namespace speaker

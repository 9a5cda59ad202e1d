#pragma once
#include <functional>

namespace cocos2d {
class CCNode;
}

// The back-key rule of the page and dialog bases: a press counts once 200 ms have passed since the
// previous one, and only the topmost screen of the keypad stack takes it. The taking screen runs
// `close` (which may release it), and the press is used up. Returns whether `screen` took it.
bool HandleBackKey(cocos2d::CCNode* screen, const std::function<void()>& close);

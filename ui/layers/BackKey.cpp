#include "ui/layers/BackKey.h"

#include "ui/keypad/CCKeyPadVectorNode.h"

bool HandleBackKey(cocos2d::CCNode* screen, const std::function<void()>& close) {
    CCKeyPadVectorNode* stack = CCKeyPadVectorNode::GetInstance();
    stack->UpdateReady();
    if (!stack->IsReady()) return false;
    // Another screen is on top: leave the flag set, it may still take this press.
    if (stack->Top() != static_cast<int>(screen->m_uID)) return false;
    close();  // `screen` may be gone from here on
    stack->ClearReady();
    return true;
}

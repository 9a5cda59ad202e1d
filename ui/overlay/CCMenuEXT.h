#pragma once
#include "engine/cocos2d.h"

// A one-item menu at a chosen touch priority, for controls that must be reached before the layer
// they sit on (-129 on a shade).
class CCMenuEXT : public cocos2d::CCMenu {
public:
    static CCMenuEXT* create(cocos2d::CCMenuItem* item, int priority);

    void registerWithTouchDispatcher() override;
};

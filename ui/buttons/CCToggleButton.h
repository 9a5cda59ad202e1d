#pragma once
#include "engine/cocos2d.h"

// A two-state picture item outside any menu: the selected picture shows the on state. It owns
// its touches (a targeted delegate of its own); what touches it and how is up to the kind.
class CCToggleButton : public cocos2d::CCMenuItemImage, public cocos2d::CCTouchDelegate {
public:
    // On exactly when flag is 1; shows the state and activates the target.
    virtual void SetOn(int flag) = 0;
};

#pragma once
#include "engine/cocos2d.h"

// The shade over my hand while the server plays for me. Still a plain colour layer: its cancel
// button comes with the hand input.
class CRobotMaskingLayer : public cocos2d::CCLayerColor {
public:
    static CRobotMaskingLayer* create();
};

#include "table/input/CRobotMaskingLayer.h"

using namespace cocos2d;

CRobotMaskingLayer* CRobotMaskingLayer::create() {
    return CreateAutoreleased(new CRobotMaskingLayer(), [](CRobotMaskingLayer* l) { return l->init(); });
}

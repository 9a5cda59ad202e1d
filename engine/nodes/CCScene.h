#pragma once
#include "engine/nodes/CCNode.h"

NS_CC_BEGIN

// The root of a screen: screen-sized, positioned by its corner.
class CCScene : public CCNode {
public:
    static CCScene* create();
    bool init() override;
};

NS_CC_END

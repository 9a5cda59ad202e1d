#pragma once
#include "engine/base/ccMacros.h"

NS_CC_BEGIN

// The device keys. Delegates must also derive from CCObject: the dispatcher retains them.
class CCKeypadDelegate {
public:
    virtual ~CCKeypadDelegate() = default;
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
};

NS_CC_END

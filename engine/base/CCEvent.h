#pragma once
#include "engine/base/CCObject.h"

NS_CC_BEGIN

// Passed along with touches; carries nothing.
class CCEvent : public CCObject {};

NS_CC_END

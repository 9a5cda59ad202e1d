#pragma once
// Geometry from the texts of property lists: "{x,y}", "{w,h}" and "{{x,y},{w,h}}".
#include "engine/base/CCGeometry.h"

NS_CC_BEGIN

// Spaces are allowed; a malformed text gives zero.
CCRect CCRectFromString(const char* pszContent);
CCPoint CCPointFromString(const char* pszContent);
CCSize CCSizeFromString(const char* pszContent);

NS_CC_END

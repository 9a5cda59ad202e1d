#pragma once
// The engine's extensions (namespace cocos2d::extension).

#include "engine/network/CCHttpClient.h"
#include "engine/network/CCHttpRequest.h"
#include "engine/network/CCHttpResponse.h"

#include "engine/control/CCControl.h"
#include "engine/control/CCControlSlider.h"

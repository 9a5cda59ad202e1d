#pragma once
// The engine's extensions (namespace cocos2d::extension).

#include "network/CCHttpClient.h"
#include "network/CCHttpRequest.h"
#include "network/CCHttpResponse.h"

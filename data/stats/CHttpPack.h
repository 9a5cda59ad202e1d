#pragma once
#include <string>

#include "engine/nodes/CCNode.h"

// Posts a text body through the engine's HTTP client and forgets it: no answer is read.
// Post is safe from any thread; the engine's client is only called on the main thread.
class CHttpPack : public cocos2d::CCNode {
public:
    // Made on first use, never freed.
    static CHttpPack* GetInstance();

    // A POST of body's bytes (no terminating zero) to url.
    void Post(const std::string& url, const std::string& body);

private:
    CHttpPack() {}
};

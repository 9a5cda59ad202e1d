#pragma once
#include "engine/cocos2d.h"

// A sprite whose picture repeats over a texture rectangle larger than itself.
class CTileSprite : public cocos2d::CCSprite {
public:
    // Repeats both ways; anchored at (0, 0) and placed at position. Null when the file can't be loaded.
    static CTileSprite* create(const char* file, const cocos2d::CCRect& rect, const cocos2d::CCPoint& position);
    // Mode 1 repeats horizontally only, any other value vertically only.
    static CTileSprite* createWithMode(const char* file, const cocos2d::CCRect& rect,
                                       const cocos2d::CCPoint& position, int mode);

private:
    static CTileSprite* make(const char* file, const cocos2d::CCRect& rect, const cocos2d::CCPoint& position,
                             GLuint wrapS, GLuint wrapT);
};

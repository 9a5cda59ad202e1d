/*
 * Checks the frame cache before creating, as cocos2d-x asserts in debug builds on an unknown frame
 * name.
 */
#include "commerce/shop/ShopPictures.h"

USING_NS_CC;

namespace shoppic {

CCSprite* Sprite(const char* name) {
    if (!name) return nullptr;
    if (CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)) {
        return CCSprite::createWithSpriteFrameName(name);
    }
    return CCSprite::create(name);
}

} // namespace shoppic

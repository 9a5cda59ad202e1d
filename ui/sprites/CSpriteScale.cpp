/*
 * Loads one image and stretches it by separate factors for width and height, so its proportions
 * may change.
 */
#include "ui/sprites/CSpriteScale.h"

#include "ui/sprites/SpriteDesc.h"

USING_NS_CC;

CCNode* CSpriteScale::Build(const SpriteDesc& description) {
    CCSprite* sprite = CCSprite::create(description.imageName.c_str());
    if (!sprite) return nullptr;
    const int w = static_cast<int>(sprite->getContentSize().width);
    const int h = static_cast<int>(sprite->getContentSize().height);
    // Guards the divisions below. A 64-wide image described as 128 wide gets a factor of 2.
    if (w <= 0 || h <= 0) return nullptr;
    sprite->setAnchorPoint(ccp(0, 0));
    sprite->setScaleX(description.size.width / w);
    sprite->setScaleY(description.size.height / h);
    return sprite;
}

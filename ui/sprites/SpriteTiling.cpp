/*
 * Repeats a picture by giving its sprite a texture rectangle larger than the picture and its
 * texture a repeating wrap. CreateTiledSprite does both, and CreateThreePieceBar uses it for the
 * part between two fixed end pieces.
 */
#include "ui/sprites/SpriteTiling.h"

#include <algorithm>

USING_NS_CC;

void SetTileParameters(CCSprite* sprite, GLuint wrapS, GLuint wrapT) {
    if (!sprite || !sprite->getTexture()) return;
    ccTexParams params = {GL_LINEAR, GL_LINEAR, wrapS, wrapT};
    sprite->getTexture()->setTexParameters(params);
}

CCSprite* CreateTiledSprite(const char* file, const CCSize& size, int mode) {
    CCRect rect(0, 0, std::max(0.0f, size.width), std::max(0.0f, size.height));
    // A rectangle 100 wide on a 32-wide texture runs to coordinate 3.125, which shows three whole
    // copies and an eighth of a fourth.
    CCSprite* sprite = CCSprite::create(file, rect);
    if (!sprite) return nullptr;
    switch (mode) {
    case kTileBoth: SetTileParameters(sprite, GL_REPEAT, GL_REPEAT); break;
    case kTileHorizontal: SetTileParameters(sprite, GL_REPEAT, GL_CLAMP_TO_EDGE); break;
    case kTileVertical: SetTileParameters(sprite, GL_CLAMP_TO_EDGE, GL_REPEAT); break;
    default: break;
    }
    sprite->setAnchorPoint(ccp(0, 0));
    return sprite;
}

CCSprite* CreateThreePieceBar(const char* leftFile, const char* rightFile, const char* middleFile,
                              float middleWidth) {
    CCSprite* left = CCSprite::create(leftFile);
    CCSprite* right = CCSprite::create(rightFile);
    if (!left || !right) return nullptr;
    const CCSize l = left->getContentSize();
    const float mw = std::max(0.0f, middleWidth);
    // The left piece alone sets the height of the middle and of the bar.
    CCSprite* middle = CreateTiledSprite(middleFile, CCSize(mw, l.height), kTileHorizontal);
    if (!middle) return nullptr;
    CCSprite* bar = CCSprite::create();
    if (!bar) return nullptr;

    left->setAnchorPoint(ccp(0, 0));
    left->setPosition(ccp(0, 0));
    middle->setPosition(ccp(l.width, 0));
    right->setAnchorPoint(ccp(0, 0));
    // With a left piece 10 wide, a middle of 50 and a right piece of 12, the right one starts at
    // 60 and the bar is 72 wide.
    right->setPosition(ccp(l.width + mw, 0));
    bar->addChild(left);
    bar->addChild(middle);
    bar->addChild(right);
    bar->setContentSize(CCSize(l.width + mw + right->getContentSize().width, l.height));
    return bar;
}

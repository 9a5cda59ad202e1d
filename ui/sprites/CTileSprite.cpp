/*
 * Makes sprites that show a rectangle of repeated texture. The two factories differ only in the
 * wraps they hand to make, which limits the rectangle, loads the file, sets the wraps and places
 * the sprite by its lower-left corner.
 */
#include "ui/sprites/CTileSprite.h"

#include <algorithm>

#include "ui/sprites/SpriteTiling.h"

USING_NS_CC;

CTileSprite* CTileSprite::make(const char* file, const CCRect& rect, const CCPoint& position, GLuint wrapS,
                               GLuint wrapT) {
    CCRect r(rect.origin.x, rect.origin.y, std::max(0.0f, rect.size.width), std::max(0.0f, rect.size.height));
    CTileSprite* sprite = CreateAutoreleased(new CTileSprite(), [&](CTileSprite* s) { return s->initWithFile(file, r); });
    if (!sprite) return nullptr;
    // This needs the texture, so it follows a successful load. For sprites sharing a picture, the
    // latest wraps win.
    SetTileParameters(sprite, wrapS, wrapT);
    sprite->setAnchorPoint(ccp(0, 0));
    sprite->setPosition(position);
    return sprite;
}

CTileSprite* CTileSprite::create(const char* file, const CCRect& rect, const CCPoint& position) {
    return make(file, rect, position, GL_REPEAT, GL_REPEAT);
}

CTileSprite* CTileSprite::createWithMode(const char* file, const CCRect& rect, const CCPoint& position, int mode) {
    if (mode == 1) return make(file, rect, position, GL_REPEAT, GL_CLAMP_TO_EDGE);
    return make(file, rect, position, GL_CLAMP_TO_EDGE, GL_REPEAT);
}

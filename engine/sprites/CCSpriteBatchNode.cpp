/*
 * Loads one texture, holds a retain on it for the node's lifetime, and filters children so that
 * only sprites using that same texture object get in. Accepted children are passed on to CCNode.
 */
#include "engine/sprites/CCSpriteBatchNode.h"

#include "engine/base/CCLog.h"
#include "engine/sprites/CCSprite.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"

NS_CC_BEGIN

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* fileImage, unsigned int capacity) {
    return CreateAutoreleased(new CCSpriteBatchNode(),
                              [&](CCSpriteBatchNode* b) { return b->initWithFile(fileImage, capacity); });
}

CCSpriteBatchNode::~CCSpriteBatchNode() { CC_SAFE_RELEASE(m_pTexture); }

bool CCSpriteBatchNode::initWithFile(const char* fileImage, unsigned int capacity) {
    if (!CCNode::init()) return false;
    CCTexture2D* texture = fileImage ? CCTextureCache::sharedTextureCache()->addImage(fileImage) : nullptr;
    if (!texture) return false;
    texture->retain();
    m_pTexture = texture;
    // A capacity of 0 means the default, 29; other values are kept as given.
    m_uCapacity = capacity ? capacity : kDefaultCapacity;
    return true;
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    // The cast gives null for a null child as well as for a node that isn't a sprite, so both are
    // refused before the texture is read.
    CCSprite* sprite = dynamic_cast<CCSprite*>(child);
    if (!sprite || sprite->getTexture() != m_pTexture) {
        CCLog("CCSpriteBatchNode: only sprites of the batch's texture can be added");
        return;
    }
    CCNode::addChild(child, zOrder, tag);
}

NS_CC_END

#pragma once
#include "engine/nodes/CCNode.h"

NS_CC_BEGIN

class CCSprite;
class CCTexture2D;

// A node that draws sprites of one texture. The flat renderer draws each child sprite as it comes,
// so the batch keeps the engine's rules only: it holds the texture and a capacity hint, and it
// takes sprites of its own texture (a sprite of another texture is refused and logged).
class CCSpriteBatchNode : public CCNode {
public:
    static const unsigned int kDefaultCapacity = 29;

    // Null when the picture can't be loaded.
    static CCSpriteBatchNode* create(const char* fileImage, unsigned int capacity = kDefaultCapacity);
    ~CCSpriteBatchNode() override;
    bool initWithFile(const char* fileImage, unsigned int capacity);

    using CCNode::addChild;
    void addChild(CCNode* child, int zOrder, int tag) override;

    CCTexture2D* getTexture() const { return m_pTexture; }
    unsigned int getCapacity() const { return m_uCapacity; }

private:
    CCTexture2D* m_pTexture = nullptr;
    unsigned int m_uCapacity = 0;
};

NS_CC_END

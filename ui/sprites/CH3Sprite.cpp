/*
 * Lays three pieces side by side and lets the middle one take up changes of width. create loads
 * the ends, gives the middle the width left between them and passes all three to init, which
 * places them and records the total size. Later calls to setContentSize resize the middle and move
 * the right end after it; the left end stays at 0.
 */
#include "ui/sprites/CH3Sprite.h"

#include <algorithm>

#include "ui/sprites/SpriteTiling.h"

USING_NS_CC;

CH3Sprite::CH3Sprite() : m_pLeft(nullptr), m_pMiddle(nullptr), m_pRight(nullptr) {}

CH3Sprite* CH3Sprite::create(const char* leftFile, const char* middleFile, const char* rightFile, float width) {
    CCSprite* left = CCSprite::create(leftFile);
    CCSprite* right = CCSprite::create(rightFile);
    if (!left || !right) return nullptr;
    const CCSize l = left->getContentSize();
    // A width of 100 with ends of 20 leaves 60 for the middle; a width of 30 leaves 0, and the bar
    // is then 40 wide.
    const float mw = std::max(0.0f, width - l.width - right->getContentSize().width);
    CCSprite* middle = CreateTiledSprite(middleFile, CCSize(mw, l.height), kTileHorizontal);
    if (!middle) return nullptr;
    // init places the pieces by their lower left corners but doesn't set anchors, so whoever calls
    // it has to do so first.
    left->setAnchorPoint(ccp(0, 0));
    right->setAnchorPoint(ccp(0, 0));

    return CreateAutoreleased(new CH3Sprite(), [&](CH3Sprite* bar) { return bar->init(left, middle, right); });
}

bool CH3Sprite::init(CCSprite* left, CCSprite* middle, CCSprite* right) {
    if (!left || !middle || !right) return false;
    if (!CCLayer::init()) return false;
    const float lw = left->getContentSize().width;
    const float mw = middle->getContentSize().width;
    left->setPosition(ccp(0, 0));
    middle->setPosition(ccp(lw, 0));
    right->setPosition(ccp(lw + mw, 0));
    addChild(left);
    addChild(middle);
    addChild(right);
    m_pLeft = left;
    m_pMiddle = middle;
    m_pRight = right;
    // Calls the base class's version because the override would lay the pieces out again, widen an
    // empty middle to one picture and reset the anchor.
    CCLayer::setContentSize(CCSize(lw + mw + right->getContentSize().width, left->getContentSize().height));
    return true;
}

void CH3Sprite::setContentSize(const CCSize& size) {
    if (size.equals(getContentSize())) return;
    CCLayer::setContentSize(size);
    // The size can be set while the layer is still being initialised, before the pieces exist.
    if (!m_pLeft || !m_pMiddle || !m_pRight) return;
    const CCSize l = m_pLeft->getContentSize();
    const float picture = m_pMiddle->getTexture() ? m_pMiddle->getTexture()->getContentSize().width : 0.0f;
    // With ends of 20 and a picture 16 wide, a width of 100 gives a middle of 60. A width of 50
    // would leave 10, so the middle stays at 16 and the pieces span 56.
    const float mw = std::max(size.width - l.width - m_pRight->getContentSize().width, picture);
    m_pMiddle->setTextureRect(CCRect(0, 0, mw, l.height));
    m_pMiddle->setContentSize(CCSize(mw, m_pMiddle->getContentSize().height));
    m_pRight->setPosition(ccp(l.width + mw, 0));
    setAnchorPoint(ccp(0.5f, 0.5f));
}

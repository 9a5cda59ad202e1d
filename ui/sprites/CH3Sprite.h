#pragma once
#include "engine/cocos2d.h"

// A layer holding a horizontal bar of three pieces (left, middle repeated across, right) that
// follows its content size.
class CH3Sprite : public cocos2d::CCLayer {
public:
    // Null when a picture can't be loaded or init fails.
    static CH3Sprite* create(const char* leftFile, const char* middleFile, const char* rightFile, float width);

    CH3Sprite();

    using cocos2d::CCLayer::init;
    // Adds and lays out the pieces; false when a piece is null.
    virtual bool init(cocos2d::CCSprite* left, cocos2d::CCSprite* middle, cocos2d::CCSprite* right);

    // Stretches the middle to the new width, but never below one middle picture: a width narrower
    // than the ends plus one picture leaves the bar wider than asked.
    void setContentSize(const cocos2d::CCSize& size) override;

    cocos2d::CCSprite* leftPiece() const { return m_pLeft; }
    cocos2d::CCSprite* middlePiece() const { return m_pMiddle; }
    cocos2d::CCSprite* rightPiece() const { return m_pRight; }

private:
    cocos2d::CCSprite* m_pLeft;
    cocos2d::CCSprite* m_pMiddle;
    cocos2d::CCSprite* m_pRight;
};

#pragma once
#include "engine/cocos2d.h"

// The card table's background: a tiled pattern over the whole screen, a tinted light and the
// dragon in the middle. It is the game layer's first child; it sends nothing and never closes.
class CZorVanBK : public cocos2d::CCLayer {
public:
    static CZorVanBK* create();
    bool init() override;

    cocos2d::CCSprite* GetPattern() const { return m_pPattern; }
    cocos2d::CCSprite* GetLight() const { return m_pLight; }
    cocos2d::CCSprite* GetDragon() const { return m_pDragon; }

private:
    cocos2d::CCSprite* m_pPattern = nullptr;
    cocos2d::CCSprite* m_pLight = nullptr;
    cocos2d::CCSprite* m_pDragon = nullptr;
};

/*
 * Stacks up to three sprites once, in init: the repeated pattern at z -1, then the light and the
 * dragon, both at z 0, so the order of the addChild calls puts the dragon over the light. A sprite
 * that cannot be created is skipped and its getter stays null, yet init still succeeds.
 */
#include "table/background/CZorVanBK.h"

#include "core/util/LayoutScale.h"
#include "ui/sprites/SpriteTiling.h"

using namespace cocos2d;

CZorVanBK* CZorVanBK::create() {
    return CreateAutoreleased(new CZorVanBK(), [](CZorVanBK* l) { return l->init(); });
}

bool CZorVanBK::init() {
    if (!CCLayer::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    const float sy = LayoutScale::Height();
    // The pattern is cut in texture units and drawn scaled, so the repeat wrap covers the screen.
    m_pPattern = CreateTiledSprite("public_asset_public_bg.png", CCSize(win.width / sy, win.height / sy), kTileBoth);
    if (m_pPattern) {
        m_pPattern->setAnchorPoint(ccp(0, 0));
        m_pPattern->setPosition(ccp(0, 0));
        // With a window 960 wide and sy at 0.5, the pattern is cut 1920 wide and this scale brings
        // it back to 960.
        m_pPattern->setScale(sy);
        addChild(m_pPattern, -1);
    }
    m_pLight = CCSprite::create("public_asset_bright_bg.png");
    if (m_pLight) {
        m_pLight->setColor(ccc3(79, 202, 242));
        m_pLight->setPosition(ccp(win.width / 2, win.height / 2));
        m_pLight->setScale(sy);
        addChild(m_pLight);
    }
    m_pDragon = CCSprite::create("shop_dragon.png");
    if (m_pDragon) {
        m_pDragon->setPosition(ccp(win.width / 2, win.height / 2));
        m_pDragon->setScale(sy);
        addChild(m_pDragon);
    }
    return true;
}

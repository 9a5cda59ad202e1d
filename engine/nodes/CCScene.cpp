/*
 * Builds the root node of a screen, taking its size from the director's window size when init
 * runs.
 */
#include "engine/nodes/CCScene.h"

#include "engine/director/CCDirector.h"

NS_CC_BEGIN

CCScene* CCScene::create() {
    return CreateAutoreleased(new CCScene(), [&](CCScene* scene) { return scene->init(); });
}

bool CCScene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(ccp(0.5f, 0.5f));
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

NS_CC_END

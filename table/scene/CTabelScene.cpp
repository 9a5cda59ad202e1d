/*
 * Wraps the table root in a tagged scene, and the root creates the game layer in init. The agent
 * hears of each entry in onEnter; frame time then goes to the global state.
 */
#include "table/scene/CTabelScene.h"

#include "core/CGlobalData.h"
#include "include/Agent/IAgent.h"
#include "table/game/CZorVanGame.h"

using namespace cocos2d;

CCScene* CTabelScene::scene() {
    CCScene* scene = CCScene::create();
    if (!scene) return nullptr;
    scene->setTag(kSceneTag);
    if (CTabelScene* root = CTabelScene::create()) scene->addChild(root);
    return scene;
}

CTabelScene* CTabelScene::create() {
    return CreateAutoreleased(new CTabelScene(), [](CTabelScene* s) { return s->init(); });
}

bool CTabelScene::init() {
    if (!CCLayer::init()) return false;
    scheduleUpdate();
    // A repeated init adds no second game layer. A failed create leaves m_pGame null while init
    // still succeeds.
    if (!m_pGame) {
        m_pGame = CZorVanGame::create();
        if (m_pGame) addChild(m_pGame);
    }
    return true;
}

void CTabelScene::onEnter() {
    CCLayer::onEnter();
    if (IAgent* agent = CGlobalData::GetAgent()) agent->OnTableEnter();
}

void CTabelScene::update(float dt) { CGlobalData::GetInstance()->Update(dt); }

#include "app/FirstScene.h"

#include "director/CCDirector.h"
#include "label/CCLabelTTF.h"
#include "nodes/CCLayer.h"
#include "nodes/CCScene.h"

USING_NS_CC;

CCScene* CreateFirstScene() {
    CCScene* scene = CCScene::create();
    if (!scene) return nullptr;
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    if (CCLayerColor* background = CCLayerColor::create(ccc4(0x10, 0x30, 0x4a, 0xff), size.width, size.height)) {
        scene->addChild(background);
    }
    if (CCLabelTTF* name = CCLabelTTF::create("zorvan", "Arial", 48)) {
        name->setPosition(ccp(size.width / 2, size.height / 2));
        scene->addChild(name);
    }
    return scene;
}

/*
 * Gives start-up its first scene by asking CLoadingScene for one.
 */
#include "app/FirstScene.h"

#include "hall/loading/CLoadingScene.h"

cocos2d::CCScene* CreateFirstScene() { return CLoadingScene::scene(); }

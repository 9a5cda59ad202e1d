#pragma once

namespace cocos2d {
class CCScene;
}

// The scene start-up runs once the settings and the common sheet are in: the loading scene, which
// updates the data tables and hands over to login.
cocos2d::CCScene* CreateFirstScene();

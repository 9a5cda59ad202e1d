#pragma once

namespace cocos2d {
class CCScene;
}

// The scene start-up runs once the settings and the common sheet are in. It is the loading scene's
// place: until that scene exists this is a plain placeholder (the program's name on the hall's
// background colour), and the loading scene's work replaces the body with its scene.
cocos2d::CCScene* CreateFirstScene();

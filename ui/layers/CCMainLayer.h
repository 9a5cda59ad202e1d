#pragma once
#include "engine/cocos2d.h"
#include "ui/layers/UICloseProtocol.h"

// The root layer of a screen, or of a group of controls on one. Popups report their closing to it
// through UICloseProtocol, and while a popup covers it the screen clears m_bChildTouchEnabled so
// that the controls below it refuse touches.
class CCMainLayer : public cocos2d::CCLayer, public UICloseProtocol {
public:
    static CCMainLayer* create();
    CCMainLayer();

    void OnChildClosed(int childId) override;

    // Closes a popup the way every page and dialog closes itself: a CCMainLayer parent is told
    // the popup's id first, then the popup is removed with clean-up (its onExit takes it off the
    // back-key stack). A parent of another kind is not told. The popup may be released here, so
    // callers must not touch it afterwards.
    static void ClosePopup(cocos2d::CCNode* popup);

    // Tested by the buttons, text fields and scroll views on each of their CCMainLayer ancestors.
    bool m_bChildTouchEnabled;
};

#pragma once
#include "engine/cocos2d.h"

class IDevice;

// The program's standard picture button: an image menu item that lives outside any menu. It
// registers itself as a targeted, swallowing touch delegate while it is on the stage, decides by
// itself whether a touch is meant for it, and on a click vibrates, plays the click sound and
// activates its target, in that order.
class CCImageButton : public cocos2d::CCMenuItemImage, public cocos2d::CCTouchDelegate {
public:
    static CCImageButton* create(const char* normalFile, const char* selectedFile, cocos2d::CCObject* target,
                                 cocos2d::SEL_MenuHandler selector);
    // One picture for everything: the selected look is the picture tinted, the disabled one grey.
    static CCImageButton* createFromImage(const char* file, cocos2d::CCObject* target,
                                          cocos2d::SEL_MenuHandler selector);
    static CCImageButton* createWithDisabledImage(const char* file, cocos2d::CCObject* target,
                                                  cocos2d::SEL_MenuHandler selector, const char* disabledFile);

    CCImageButton();

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    // New normal and selected pictures (a null name gives none); the disabled picture goes.
    virtual void SetImages(const char* normalFile, const char* selectedFile);

    void onEnter() override;
    void onExit() override;

    // The device the click vibrates; null (the default) is CDevice::GetInstance().
    static void SetDevice(IDevice* device);

    // Read when the button enters the stage; screens that show buttons above a dialog raise it.
    int m_nTouchPriority;

protected:
    // Enabled, visible, every ancestor visible, no CCMainLayer ancestor blocking its children,
    // and the touch inside the button.
    bool acceptsTouch(cocos2d::CCTouch* touch);
    // Tints a selected look made from the normal picture.
    static void tintSelected(cocos2d::CCNode* image);
};

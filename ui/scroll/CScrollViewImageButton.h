#pragma once
#include "ui/buttons/CCImageButton.h"

// A picture button in a clipped area: it can be pressed only where the clip node's rectangle
// shows it, and clicks with the click sound. It swallows what it claims.
class CScrollViewImageButton : public CCImageButton {
public:
    // The selected look is the selected picture tinted.
    static CScrollViewImageButton* create(const char* normalFile, const char* selectedFile, cocos2d::CCObject* target,
                                          cocos2d::SEL_MenuHandler selector);

    // The node whose rectangle (0, 0, width, height) bounds the button's touches.
    virtual void SetClipNode(cocos2d::CCNode* node) { m_pClipNode = node; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    cocos2d::CCNode* m_pClipNode = nullptr;
};

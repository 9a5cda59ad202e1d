#pragma once
#include "engine/cocos2d.h"

// The modal dialog: a dimmed veil over the whole screen with a frame node in the middle. While
// visible it claims and swallows every touch its controls leave; a tap outside the frame node or
// the back key closes it. Only used through subclasses, which build the frame and set
// m_pFrameNode.
class CCInterfaceFrameLayer : public cocos2d::CCLayerColor {
public:
    bool init() override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    void onEnter() override;
    void onExit() override;
    // The dialog registers itself in onEnter, ahead of its children; the engine must not add it
    // a second time.
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    cocos2d::CCNode* GetFrameNode() const { return m_pFrameNode; }

protected:
    CCInterfaceFrameLayer();

    // Registers the dialog as a targeted touch delegate and takes the back key.
    void enterStage(int priority, bool swallows);

    // Taps outside its content box close the dialog; none means no tap closes it.
    cocos2d::CCNode* m_pFrameNode;
    // m_nTouchPriority is the engine layer's member, TouchPriority::kScreen after init.
    bool m_bSwallowTouches;
};

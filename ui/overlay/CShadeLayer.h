#pragma once
#include "engine/cocos2d.h"

// A layer that swallows every touch and reports its start. Touches are enabled only once the
// children have entered, so the shade is asked before any child at its own priority (-128): a
// control placed on it must register at a lower value (-129) to be reached.
class CShadeLayer : public cocos2d::CCLayer {
public:
    CShadeLayer();

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;

    // Calls the handler, when one is set, with the shade itself; claims the touch either way.
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

protected:
    // Set by subclasses; not retained (usually the subclass itself or its owner).
    cocos2d::CCObject* m_pTouchTarget;
    cocos2d::SEL_CallFuncN m_pTouchHandler;
};

#pragma once
#include "engine/base/ccMacros.h"

NS_CC_BEGIN

class CCTouch;
class CCEvent;
class CCSet;

// What a touch handler implements. A targeted delegate gets one touch at a time and claims it by
// returning true from ccTouchBegan; a standard delegate gets sets of the touches left over.
// Delegates must also derive from CCObject: the dispatcher retains them while registered.
class CCTouchDelegate {
public:
    virtual ~CCTouchDelegate() = default;

    virtual bool ccTouchBegan(CCTouch* touch, CCEvent* event) {
        (void)touch;
        (void)event;
        return false;
    }
    virtual void ccTouchMoved(CCTouch* touch, CCEvent* event) { (void)touch; (void)event; }
    virtual void ccTouchEnded(CCTouch* touch, CCEvent* event) { (void)touch; (void)event; }
    virtual void ccTouchCancelled(CCTouch* touch, CCEvent* event) { (void)touch; (void)event; }

    virtual void ccTouchesBegan(CCSet* touches, CCEvent* event) { (void)touches; (void)event; }
    virtual void ccTouchesMoved(CCSet* touches, CCEvent* event) { (void)touches; (void)event; }
    virtual void ccTouchesEnded(CCSet* touches, CCEvent* event) { (void)touches; (void)event; }
    virtual void ccTouchesCancelled(CCSet* touches, CCEvent* event) { (void)touches; (void)event; }
};

// Names kept for code written against the two delegate kinds.
class CCTargetedTouchDelegate : public CCTouchDelegate {};
class CCStandardTouchDelegate : public CCTouchDelegate {};

NS_CC_END

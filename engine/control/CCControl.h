#pragma once
#include <vector>

#include "engine/nodes/CCLayer.h"

NS_CC_EXT_BEGIN

// The events a control reports, as bits.
enum {
    CCControlEventTouchDown = 1 << 0,
    CCControlEventTouchDragInside = 1 << 1,
    CCControlEventTouchDragOutside = 1 << 2,
    CCControlEventTouchDragEnter = 1 << 3,
    CCControlEventTouchDragExit = 1 << 4,
    CCControlEventTouchUpInside = 1 << 5,
    CCControlEventTouchUpOutside = 1 << 6,
    CCControlEventTouchCancel = 1 << 7,
    CCControlEventValueChanged = 1 << 8,
};
typedef unsigned int CCControlEvent;

typedef void (CCObject::*SEL_CCControlHandler)(CCObject*, CCControlEvent);
#define cccontrol_selector(_SELECTOR) static_cast<cocos2d::extension::SEL_CCControlHandler>(&_SELECTOR)

// The base of the extension's controls: a layer that takes touches one by one, is enabled,
// selected or highlighted, and sends its events to the targets registered for them, in the order
// they were added.
class CCControl : public CCLayerRGBA {
public:
    CCControl();
    ~CCControl() override;
    bool init() override;

    // Targeted, swallowing, at the layer's touch priority.
    void registerWithTouchDispatcher() override;

    virtual void setEnabled(bool enabled) { m_bEnabled = enabled; }
    virtual bool isEnabled() const { return m_bEnabled; }
    virtual void setSelected(bool selected) { m_bSelected = selected; }
    virtual bool isSelected() const { return m_bSelected; }
    virtual void setHighlighted(bool highlighted) { m_bHighlighted = highlighted; }
    virtual bool isHighlighted() const { return m_bHighlighted; }

    // The target is not retained: it must outlive the control or remove itself.
    void addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action, CCControlEvent events);
    void removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action, CCControlEvent events);
    void sendActionsForControlEvents(CCControlEvent events);

    // The touch's location in the control's space.
    virtual CCPoint getTouchLocation(CCTouch* touch);
    // The touch lies in the control's box in its parent's space.
    virtual bool isTouchInside(CCTouch* touch);

private:
    struct Target {
        CCObject* target;
        SEL_CCControlHandler action;
        CCControlEvent events;
    };
    std::vector<Target> m_targets;
    bool m_bEnabled;
    bool m_bSelected;
    bool m_bHighlighted;
};

NS_CC_EXT_END

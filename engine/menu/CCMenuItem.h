#pragma once
#include "engine/nodes/CCNodeRGBA.h"

NS_CC_BEGIN

// What a menu shows and activates: a node with a target and a selector. The target is not
// retained (it is mostly the layer that holds the menu). Anchored at its centre.
class CCMenuItem : public CCNodeRGBA {
public:
    CCMenuItem();
    ~CCMenuItem() override;

    static CCMenuItem* create();
    static CCMenuItem* create(CCObject* target, SEL_MenuHandler selector);
    bool initWithTarget(CCObject* target, SEL_MenuHandler selector);

    // The item's rectangle in its parent's space.
    CCRect rect();
    // Calls the selector with the item, when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() { return m_bEnabled; }
    virtual bool isSelected() { return m_bSelected; }

    void setTarget(CCObject* target, SEL_MenuHandler selector);

protected:
    bool m_bSelected;
    bool m_bEnabled;
    CCObject* m_pListener;
    SEL_MenuHandler m_pfnSelector;
};

NS_CC_END

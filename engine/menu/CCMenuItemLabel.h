#pragma once
#include "engine/menu/CCMenuItem.h"

NS_CC_BEGIN

// The tag of the grow and shrink actions of a label item.
static const unsigned int kCCZoomActionTag = 0xc0c05002;

// A menu item showing a label (a node with CCLabelProtocol and colour). Selected, it grows to 1.2
// times its scale in 0.1 s; unselected, it shrinks back. Disabled, the label takes the disabled
// colour, and gets its own colour back when enabled again.
class CCMenuItemLabel : public CCMenuItem {
public:
    CCMenuItemLabel();
    ~CCMenuItemLabel() override;

    static CCMenuItemLabel* create(CCNode* label, CCObject* target, SEL_MenuHandler selector);
    static CCMenuItemLabel* create(CCNode* label);
    bool initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector);

    // Sets the label's text and takes its new size.
    void setString(const char* label);

    CCNode* getLabel() const { return m_pLabel; }
    void setLabel(CCNode* label);
    const ccColor3B& getDisabledColor() const { return m_tDisabledColor; }
    void setDisabledColor(const ccColor3B& color) { m_tDisabledColor = color; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    ccColor3B m_tColorBackup;
    ccColor3B m_tDisabledColor;
    float m_fOriginalScale;
    CCNode* m_pLabel;
};

NS_CC_END

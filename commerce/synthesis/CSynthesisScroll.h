#pragma once
#include "engine/cocos2d.h"

struct SynthesisInfo;

// One recipe row of the synthesis tab: the first prize's icon, the name, the rate, the description
// and a start button that runs the row's callback with the row (its tag is its index).
class CSynthesisScroll : public cocos2d::CCNode {
public:
    // Null without the item manager. `list` bounds the button's touches.
    static CSynthesisScroll* create(const SynthesisInfo& recipe, cocos2d::CCNode* list, int index);
    void SetCallback(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler);
    void OnStartClicked(cocos2d::CCObject* sender);
    cocos2d::CCMenuItem* GetStartButton() const { return m_pStart; }

private:
    bool initWithRecipe(const SynthesisInfo& recipe, cocos2d::CCNode* list, int index);
    cocos2d::CCObject* m_pTarget = nullptr;
    cocos2d::SEL_MenuHandler m_handler = nullptr;
    cocos2d::CCMenuItem* m_pStart = nullptr;
};

#pragma once
#include "ui/windows/CBaseView.h"

struct SynthesisInfo;
class CSynthesisInScroll;

// The recipe dialog: the prize, the success rate (or "暂不开放" outside the recipe's window), the
// conditions with what the player owns and needs, and "合成", enabled only when the window allows
// it and every condition is met. "合成" runs the start callback and closes; "取消" and the close
// button only close. Closing tells a CCMainLayer parent.
class CSynthesisDlg : public CBaseView {
public:
    // Null without a signed-in user or the item manager, or when the window can't be made.
    static CSynthesisDlg* create(const SynthesisInfo& recipe);
    void SetStartCallback(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler handler);
    void OnStart(cocos2d::CCObject* sender);
    void OnClose(cocos2d::CCObject* sender);

    bool CanStart() const { return m_bCanStart; }
    cocos2d::CCMenuItem* GetStartButton() const { return m_pStart; }
    cocos2d::CCNode* GetConditionList() const { return m_pList; }

private:
    bool initWithRecipe(const SynthesisInfo& recipe);
    void ShowList(float dt);
    void Leave();

    cocos2d::CCObject* m_pTarget = nullptr;
    cocos2d::SEL_MenuHandler m_handler = nullptr;
    cocos2d::CCMenuItem* m_pStart = nullptr;
    cocos2d::CCNode* m_pList = nullptr;
    bool m_bCanStart = false;
};

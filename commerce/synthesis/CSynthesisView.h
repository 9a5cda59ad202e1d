#pragma once
#include <cstdint>
#include <vector>

#include "ui/layers/CCInterfaceBaseLayer.h"

class CCScrollViewVertical;
class CCTabGroup;

// The synthesis page: three tabs (the recipes, the player's synthesis log newest first, a
// coming-soon picture) and the return arrow. It sends 2/13 {8} when it builds. A recipe row opens
// the recipe dialog; its "合成" plays the spiral of the ingredients and sends 51/105. The hall's
// 51/106 (OnSynthesisResult) decides what the light flash shows; when the flash comes first it
// waits up to kResultWait for it, then shows a failure, and a result that still comes later shows
// its own toast. A success rebuilds the log tab. The return arrow tells the parent and closes.
class CSynthesisView : public CCInterfaceBaseLayer {
public:
    static constexpr float kResultWait = 10.0f;
    static const int kDefaultTab = 1;

    static CSynthesisView* create();
    ~CSynthesisView() override;
    // The page that is on the stage, or null.
    static CSynthesisView* GetCurrent();
    void onEnter() override;
    void onExit() override;

    void InitUI() override;
    void OnRecipeClicked(cocos2d::CCObject* row);
    void StartSynthesis(cocos2d::CCObject* sender);
    // 51/106 as the hall read it (success 0 or 1).
    void OnSynthesisResult(int32_t recipeId, int success, int32_t prizeMask);
    void OnReturn(cocos2d::CCObject* sender);
    void OnChildClosed(int childId) override;
    void OnTabChanged(cocos2d::CCObject* sender);

    bool IsAnimating() const { return m_pAnimLayer != nullptr; }
    bool IsWaitingForResult() const { return m_bWaiting; }
    cocos2d::CCNode* GetAnimationLayer() const { return m_pAnimLayer; }
    CCScrollViewVertical* GetRecipeList() const { return m_pRecipeList; }
    CCScrollViewVertical* GetLogList() const { return m_pLogList; }
    CCTabGroup* GetTabs() const { return m_pTabs; }
    cocos2d::CCNode* GetTabPage(int id) const { return id >= 1 && id <= 3 ? m_pPages[id - 1] : nullptr; }
    int32_t GetLastRecipe() const { return m_nLastRecipe; }

private:
    CSynthesisView();
    void BuildRecipeTab();
    void BuildLogTab();
    void BuildComingSoonTab();
    void PlaySynthesisAnimation();
    void OnAnimationStep(float dt);
    void OnFlash();
    void ShowSynthesisResult();
    // The toast and picture of one outcome; false when there is no picture.
    bool ShowOutcome(bool success, uint16_t mask, bool withImage);
    void FinishAnimation();
    void OnWaitTimeout(float dt);
    void RemoveAnimation();

    cocos2d::CCNode* m_pPages[3];
    CCScrollViewVertical* m_pRecipeList;
    CCScrollViewVertical* m_pLogList;
    CCTabGroup* m_pTabs;
    int32_t m_nLastRecipe;
    bool m_bStored;
    uint8_t m_nSuccess;
    uint16_t m_nMask;
    bool m_bPending;  // a started synthesis whose 51/106 has not been shown
    bool m_bWaiting;  // the flash came first and waits for the result
    cocos2d::CCNode* m_pAnimLayer;
    cocos2d::CCNode* m_pLight;
    std::vector<cocos2d::CCSprite*> m_icons;
    float m_fRadius;
    float m_fEndRadius;
    float m_fAngle;
    float m_fRadiusSpeed;
    float m_fAngleSpeed;
};

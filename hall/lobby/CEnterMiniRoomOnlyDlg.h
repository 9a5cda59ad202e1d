#pragma once
#include "engine/cocos2d.h"
#include "ui/layers/CCInterfaceFrameLayer.h"

class CButton;
class CSprite9Grid;

// The new-player dialog: a player with too few games may only play the ordinary room. It shows
// the rule, a "低倍场" button that runs the callback (the hall enters the ordinary room) and a
// "关闭" button; both, a tap outside the panel and the back key remove it. It sends nothing and
// does not report its closing to the hall.
class CEnterMiniRoomOnlyDlg : public CCInterfaceFrameLayer {
public:
    static constexpr int kPanelWidth = 624;
    static constexpr int kPanelHeight = 384;
    static constexpr int kGamesNeeded = 5;

    static CEnterMiniRoomOnlyDlg* create();
    void SetCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);

    bool init() override;

    CSprite9Grid* GetPanel() const { return m_pPanel; }
    CButton* GetLowStakesButton() const { return m_pLowStakes; }
    CButton* GetCloseButton() const { return m_pClose; }
    cocos2d::CCLabelTTF* GetText() const { return m_pText; }

protected:
    CEnterMiniRoomOnlyDlg();

private:
    void OnLowStakes(cocos2d::CCObject* sender);
    void OnClose(cocos2d::CCObject* sender);
    CButton* AddButton(const char* image, const char* label, float x, cocos2d::SEL_MenuHandler handler);

    cocos2d::CCObject* m_pTarget;  // the hall: not retained, it outlives its child
    cocos2d::SEL_CallFunc m_pCallback;
    CSprite9Grid* m_pPanel;
    CButton* m_pLowStakes;
    CButton* m_pClose;
    cocos2d::CCLabelTTF* m_pText;
};

#pragma once
#include "ui/layers/CCInterfaceFrameLayerEX.h"

class CCWebViewLayer;

// The contest's event dialog while sign-up is open: the event web page and the join button (参赛).
// Join opens the recording dialog in its place when the player's ingots cover the sign-up price,
// else runs the join callback (the hall's purchase of the fee); it sends nothing itself. Join, the
// close button, a tap outside the panel and the back key close it.
class CCMostBeautifulView : public CCInterfaceFrameLayerEX {
public:
    static CCMostBeautifulView* create();
    ~CCMostBeautifulView() override;

    void SetJoinCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    void InitUI() override;
    void OnJoin(cocos2d::CCObject* sender);
    void OnClose(cocos2d::CCObject* sender);

    CCWebViewLayer* GetWebView() const { return m_pWeb; }

private:
    CCMostBeautifulView();

    cocos2d::CCObject* m_pJoinTarget = nullptr;  // the hall or the login layer: outlives the dialog
    cocos2d::SEL_CallFunc m_pJoinCallback = nullptr;
    CCWebViewLayer* m_pWeb = nullptr;
};

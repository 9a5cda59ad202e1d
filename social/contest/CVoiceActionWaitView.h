#pragma once
#include "ui/layers/CCInterfaceFrameLayer.h"

class CCWebViewLayer;

// The contest's waiting dialog before the contest begins: the event web page and the days left
// until the start day (midnight at UTC+8). It sends nothing; the close button, a tap outside the
// panel and the back key close it.
class CVoiceActionWaitView : public CCInterfaceFrameLayer {
public:
    static CVoiceActionWaitView* create();
    ~CVoiceActionWaitView() override;

    void onEnter() override;
    virtual void InitUI();
    void OnClose(cocos2d::CCObject* sender);

    int GetDays() const { return m_days; }
    CCWebViewLayer* GetWebView() const { return m_pWeb; }

private:
    CVoiceActionWaitView();

    int m_days = 0;
    CCWebViewLayer* m_pWeb = nullptr;
};

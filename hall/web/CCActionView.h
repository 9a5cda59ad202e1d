#pragma once
#include "ui/layers/CCInterfaceBaseLayer.h"

class CCWebViewLayer;

// The activity page: the operator's event page (signed address on the "action" site) in a web view
// under the title "action_title.png". It sends nothing (the hall sends 2/13). The return button goes
// back in the web view's history while it can and then closes the page; the back key closes it at
// once.
class CCActionView : public CCInterfaceBaseLayer {
public:
    static CCActionView* create();
    ~CCActionView() override;

    void InitUI() override { InitView(); }
    void InitView();
    void OnReturn(cocos2d::CCObject* sender);

    CCWebViewLayer* GetWebView() const { return m_pWebView; }
    const std::string& GetAddress() const { return m_address; }

private:
    CCActionView() = default;

    CCWebViewLayer* m_pWebView = nullptr;
    std::string m_address;
};

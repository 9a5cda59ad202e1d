#pragma once
#include <string>

#include "engine/cocos2d.h"
#include "platform/WebView.h"

class CCWebViewLayer;

// The web-view layer's listener: spins the loading indicator on the container while a page loads
// and stops it when the load finishes, fails or is cancelled. A page's return button may point at
// OnReturnBtn to close the layer. Main thread only.
class WebViewDelegate : public cocos2d::CCObject, public platform::IWebViewDelegate {
public:
    WebViewDelegate();
    ~WebViewDelegate() override;

    void WebViewDidStartLoad() override;
    void WebViewDidFinishLoad() override;
    void WebViewDidFailLoad(const std::string& reason) override;
    // Stops and drops the indicator; nothing when none is shown.
    void closeIndicator();
    void OnReturnBtn(cocos2d::CCObject* sender);

    CCWebViewLayer* m_layer;          // not retained: the layer owns this delegate
    cocos2d::CCSprite* m_indicator;   // retained while shown, null when none is
    cocos2d::CCNode* View;            // the container over the page's rectangle, a child of the layer
    platform::IWebView* WebView;      // owned by the layer
};

#include "ui/web/WebViewDelegate.h"

#include "core/util/LayoutScale.h"
#include "ui/web/CCWebViewLayer.h"

USING_NS_CC;

namespace {
const float kTurnSeconds = 1.0f;
}

WebViewDelegate::WebViewDelegate() : m_layer(nullptr), m_indicator(nullptr), View(nullptr), WebView(nullptr) {}

WebViewDelegate::~WebViewDelegate() { closeIndicator(); }

void WebViewDelegate::WebViewDidStartLoad() {
    if (m_indicator || !View) return;
    CCSprite* wheel = CCSprite::createWithSpriteFrameName("loading_loading.png");
    if (!wheel) return;  // a sheet without the wheel leaves the page without it, not without the page
    const CCSize box = View->getContentSize();
    wheel->setScale(LayoutScale::Height());
    wheel->setPosition(ccp(box.width * 0.5f, box.height * 0.5f));
    View->addChild(wheel);
    wheel->runAction(CCRepeatForever::create(CCRotateBy::create(kTurnSeconds, 360)));
    wheel->retain();
    m_indicator = wheel;
}

void WebViewDelegate::WebViewDidFinishLoad() { closeIndicator(); }

// A failed or cancelled load ends too; the indicator must not spin on over a page that never comes.
void WebViewDelegate::WebViewDidFailLoad(const std::string& reason) {
    CCLog("WebView: load failed: %s", reason.c_str());
    closeIndicator();
}

void WebViewDelegate::closeIndicator() {
    if (!m_indicator) return;
    CCSprite* wheel = m_indicator;
    m_indicator = nullptr;
    wheel->stopAllActions();
    wheel->removeFromParentAndCleanup(true);
    wheel->release();
}

// Close may destroy the layer and with it this delegate: nothing is touched after it.
void WebViewDelegate::OnReturnBtn(CCObject* sender) {
    (void)sender;
    if (m_layer) m_layer->Close();
}

#pragma once
#include <string>

#include "ui/layers/CCInterfaceBaseLayer.h"

class CCTabGroup;
class CCTabImageButton;
class CCWebViewLayer;

// The help page: four tabs in the title row (gold, normal, help, problem, left to right), each
// loading its help page (signed address on the "help" site) into the web view; it opens on the
// gold tab. It sends nothing (the hall sends 2/13); the return button and the back key close it.
class CCGameHelpView : public CCInterfaceBaseLayer {
public:
    static constexpr int kTypes = 4;

    static CCGameHelpView* create();

    void InitUI() override { InitView(); }
    void InitView();
    void OnReturn(cocos2d::CCObject* sender);
    void OnHelpTab(cocos2d::CCObject* sender);
    void OnGoldTab(cocos2d::CCObject* sender);
    void OnNormalTab(cocos2d::CCObject* sender);
    void OnProblemTab(cocos2d::CCObject* sender);

    // Builds the address of help type 0 to 3 and keeps it for that type.
    void BuildHelpUrl(int type);
    const std::string& GetAddress(int type) const;

    CCWebViewLayer* GetWebView() const { return m_pWebView; }
    CCTabGroup* GetTabGroup() const { return m_pTabs; }

private:
    CCGameHelpView();
    void Load(int type);

    CCWebViewLayer* m_pWebView = nullptr;
    CCTabGroup* m_pTabs = nullptr;  // child of the page
    std::string m_addresses[kTypes];
};

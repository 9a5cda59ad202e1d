#pragma once
#include <string>

#include "ui/layers/CCInterfaceBaseLayer.h"

class CCTabGroup;
class CCWebViewLayer;

// The ranking page: three tabs (小J, gold, charm) under the title, each loading its ranking page
// (signed address on the "rank" site, no agentid) into the web view; it opens on the gold tab. It
// sends nothing (the hall sends 2/13 and the usage report); the return button and the back key
// close it.
class CCRank_view : public CCInterfaceBaseLayer {
public:
    static CCRank_view* create();

    // The base's init; the page is made even when that reports a failure.
    bool init() override;
    void InitUI() override { InitView(); }
    void InitView();
    void OnJTab(cocos2d::CCObject* sender);
    void OnGoldTab(cocos2d::CCObject* sender);
    void OnCharmTab(cocos2d::CCObject* sender);
    void OnReturn(cocos2d::CCObject* sender);

    // Builds the address of ranking type 4, 5 or 2 and keeps it for that type.
    void BuildRankUrl(int type);
    // The kept address of ranking type 4, 5 or 2; empty for any other.
    const std::string& GetAddress(int type) const;

    CCWebViewLayer* GetWebView() const { return m_pWebView; }
    CCTabGroup* GetTabGroup() const { return m_pTabs; }

private:
    CCRank_view() = default;
    void Load(int type);
    std::string* Slot(int type);

    CCWebViewLayer* m_pWebView = nullptr;
    CCTabGroup* m_pTabs = nullptr;
    std::string m_jAddress;      // type 4
    std::string m_goldAddress;   // type 5
    std::string m_charmAddress;  // type 2
};

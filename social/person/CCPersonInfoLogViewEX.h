#pragma once
#include <cstdint>
#include <string>

#include "ui/layers/CCInterfaceBaseLayer.h"

class CCCursorTextField;
class CCTabEventGroup;
class CCTabEventImageButton;
class CHeadPhoto;

// The full-screen personal page over the hall. Mode 0 (the hall's head photo) shows the
// information, bag and log tabs and starts on the information tab; mode 1 (the bag button) shows
// the bag and log tabs and starts on the bag. The information tab shows the profile, edits the
// nickname (sends 5/13), opens the head chooser (which sends 5/14), the membership, title and
// gift-code dialogs; the bag tab shows the hosted bag page; the log tab lists the person log. In
// mode 0 it sends 2/13 {2} once it builds. Every tab is built once a user is signed in, retrying
// every 0.05 s until then. The return arrow and the back key close it through the parent's close
// protocol.
class CCPersonInfoLogViewEX : public CCInterfaceBaseLayer {
public:
    static constexpr float kTabDelay = 0.05f;

    // Mode 0 or 1. Null on failure.
    static CCPersonInfoLogViewEX* create(uint8_t mode);
    ~CCPersonInfoLogViewEX() override;

    // The page that is on the stage, or null.
    static CCPersonInfoLogViewEX* GetCurrent();
    void onEnter() override;
    void onExit() override;

    void InitUI() override;
    virtual void OnReturn(cocos2d::CCObject* sender);

    // After a wealth update: back to (or stays on) the bag tab 0.05 s later; nothing before the
    // tabs exist, or without a bag tab.
    void Refresh();
    // The head chooser's answer (5/140): the information tab's avatar shows the head, when shown.
    void SetHeadIndex(int headId);

    void OnInfoTab(cocos2d::CCObject* sender);
    void OnBagTab(cocos2d::CCObject* sender);
    void OnLogTab(cocos2d::CCObject* sender);
    void BuildInfoTab(float dt);
    void ShowBagTab(float dt);
    void BuildLogTab(float dt);

    // 0 for a VIP level without a badge; 1 when shown (only while the information panel exists).
    int ShowVipBadge(int kind);
    void OpenNicknameInput(cocos2d::CCObject* sender);
    void OnChangeNickname();
    void OnHeadClicked(cocos2d::CCObject* sender);
    void OnHeadChooserClosed(cocos2d::CCObject* chooser);
    void OpenMemberDialog(cocos2d::CCObject* sender);
    void OpenTitleDialog(cocos2d::CCObject* sender);
    void OpenGiftCodeDialog(cocos2d::CCObject* sender);

    uint8_t GetMode() const { return m_nMode; }
    cocos2d::CCNode* GetBagPage() const { return m_pBagPage; }
    CCTabEventGroup* GetTabGroup() const { return m_pTabs; }
    CCTabEventImageButton* GetBagTab() const { return m_pBagTab; }
    cocos2d::CCNode* GetContent() const { return m_pContent; }
    cocos2d::CCNode* GetInfoPanel() const { return m_pInfoPanel; }
    CHeadPhoto* GetHeadPhoto() const { return m_pHeadPhoto; }
    CCCursorTextField* GetNicknameField() const { return m_pNickname; }
    cocos2d::CCSprite* GetVipBadge() const { return m_pVipBadge; }
    cocos2d::CCNode* GetLogContainer() const { return m_pLogContainer; }

private:
    explicit CCPersonInfoLogViewEX(uint8_t mode);
    bool initPage();
    // The steps every builder shares: false (retry next tick) without a user; else the tab looks,
    // a fresh content layer, and the builder unscheduled.
    bool BeginTab(cocos2d::SEL_SCHEDULE builder);
    void ScheduleTab(cocos2d::CCObject* sender, cocos2d::SEL_SCHEDULE builder);
    void BuildInfoRows(cocos2d::CCNode* panel);
    void BuildInfoSide();

    uint8_t m_nMode;
    CCTabEventGroup* m_pTabs;
    cocos2d::CCNode* m_pBagPage;  // retained for the page's life
    CCTabEventImageButton* m_pBagTab;
    cocos2d::CCNode* m_pContent;
    cocos2d::CCNode* m_pInfoPanel;
    CHeadPhoto* m_pHeadPhoto;
    CCCursorTextField* m_pNickname;
    cocos2d::CCSprite* m_pVipBadge;
    cocos2d::CCNode* m_pLogContainer;
    std::string m_filledNickname;  // what the field was filled with (the nickname cut to width)
};

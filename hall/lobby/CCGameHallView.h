#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/ChargeReward.h"
#include "core/records/TableRecord.h"
#include "engine/cocos2d.h"
#include "hall/lobby/GuideHandEntry.h"
#include "hall/lobby/HallPages.h"
#include "ui/layers/CCInterfaceBaseLayer.h"

class CButton;
class CCGameBottomButtonView;
class CCGameTableView;
class CH3Sprite;
class CCCheckWidthLabelTTF;
class CCMainLayer;
class CHeadPhoto;
class IAgent;

// The hall (lobby) page shown after login. It shows tiled backgrounds and the title, the top bar
// (notice, help, settings, forum, the channel's buttons, the hot button, the hidden return arrow),
// the head photo, the player's name, gold and ingots, and the parts that HallPages.h registers:
// room cards, quick start, bottom bar, mission strip, guide hand and the loudspeaker strip. Every
// page it opens becomes its child and disables the main, speaker and mission groups until the page
// reports its closing (OnChildClosed or the page's own close callback).
// Sends 2/13 {page code} when the activity, help, ranking or recharge page opens, and 2/17 for the
// hot button. It closes only with the hall scene; the back key asks whether to quit.
//
// Main thread only. Every pointer below is to a node that the hall's child list owns; it is
// cleared when that node reports its closing or is removed here.
class CCGameHallView : public CCInterfaceBaseLayer {
public:
    // 2/13 page codes.
    enum PageCode : int32_t {
        kPageShop = 1,
        kPagePersonal = 2,
        kPageBag = 3,
        kPageHelp = 4,
        kPageRank = 5,
        kPageActivities = 6,
        kPageRecharge = 7,
        kPageSynthesis = 8,
    };
    static constexpr int kRechargeZ = 20;
    static constexpr int kRouletteZ = 10;
    static constexpr int kTipButtonZ = 1;
    static constexpr int kBusyTag = 3344;  // the busy overlay of a screen waiting for the server
    static constexpr float kNameWidth = 130.0f;
    static constexpr int kMaxNoticeChecks = 2;  // the counter is raised while at most this

    // One queued guide hint: a bubble with a text and a pointing hand.
    using GuideHint = GuideHandEntry;

    static CCGameHallView* create();
    ~CCGameHallView() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void OnChildClosed(int childId) override;
    void keyBackClicked() override;

    // Run by CheckConnection when the player is not connected (the login layer's OnStartLogin).
    void SetLoginCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    void RunLoginCallback();
    // 1 when connected and signed in; otherwise runs the login callback and returns 0.
    int CheckConnection();

    // The login answer 1/111: the notice check while the counter allows, and once per process the
    // daily sign-in 2 s later when one is due.
    void OnLoginOk();
    // A new login starts: the open pages go.
    void CloseSubViews();
    // The room list 3/100 of a member-table room.
    void ShowTableList();
    void ShowRoomList();
    // A loudspeaker line (UTF-8) in colour 0xRRGGBB for the strip.
    void AddSpeakerMessage(const char* text, int32_t colour);
    // After item results: the loudspeaker may send again; the strip shows the user's count.
    void RefreshSpeakerCount();
    void CheckNotice();
    void AddGuideHand(float bubbleX, float bubbleY, const char* text, float handX, float handY);
    void UpdateMissionStrip();

    // Navigation.
    void ShowActivities();
    void ShowRecharge();
    void ShowShop();
    void ShowSynthesis();
    void ShowRank();
    void ShowRoulette();
    void ShowHelp();
    void ShowPersonalInfo();
    void OnHeadClicked();
    void ShowSettings();
    void ShowNotice();
    void ShowQuitDialog();
    void ShowDailySign();
    void OnHotButton();
    void OnForumButton();
    void OnAgentTopButton(cocos2d::CCObject* sender);
    void OnMemberButton();
    void OnReturnClicked();
    // The close callbacks of the recharge page and the roulette.
    void OnChargeViewClosed();
    void OnRouletteClosed();

    // Disabling clears the child-touch flag of the main, speaker and mission groups; the guide and
    // top-bar groups keep theirs.
    void SetHallEnabled(bool enabled);

    // The personal page tells the hall which bag view it holds (null when the bag closes).
    void SetPersonalBagView(cocos2d::CCNode* bag) { m_pPersonalBag = bag; }

    CCMainLayer* GetMainGroup() const { return m_pMainGroup; }
    CCMainLayer* GetMissionStripLayer() const { return m_pMissionStrip; }
    CCMainLayer* GetSpeakerGroup() const { return m_pSpeakerGroup; }
    CCMainLayer* GetMissionGroup() const { return m_pMissionGroup; }
    CCMainLayer* GetGuideGroup() const { return m_pGuideGroup; }
    CCMainLayer* GetTopBarGroup() const { return m_pTopBarGroup; }
    CHeadPhoto* GetHeadPhoto() const { return m_pHeadPhoto; }
    CCCheckWidthLabelTTF* GetNameLabel() const { return m_pNameLabel; }
    cocos2d::CCLabelTTF* GetGoldLabel() const { return m_pGoldLabel; }
    cocos2d::CCLabelTTF* GetIngotLabel() const { return m_pIngotLabel; }
    CButton* GetNoticeButton() const { return m_pNoticeButton; }
    CButton* GetHotButton() const { return m_pHotButton; }
    CButton* GetReturnButton() const { return m_pReturnButton; }
    CButton* GetMemberButton() const { return m_pMemberButton; }
    // The top bar's tip buttons from the right edge: help, settings, forum, the channel's.
    const std::vector<CButton*>& GetTipButtons() const { return m_tipButtons; }
    cocos2d::CCNode* GetSpeakerLayer() const { return m_pSpeakerLayer; }
    cocos2d::CCNode* GetPersonalPage() const { return m_pPersonalPage; }
    cocos2d::CCNode* GetPersonalBag() const { return m_pPersonalBag; }
    cocos2d::CCNode* GetShopPage() const { return m_pShopPage; }
    cocos2d::CCNode* GetSynthesisPage() const { return m_pSynthesisPage; }
    cocos2d::CCNode* GetChargePage() const { return m_pChargePage; }
    cocos2d::CCNode* GetNoticeView() const { return m_pNoticeView; }
    cocos2d::CCNode* GetQuitView() const { return m_pQuitView; }
    cocos2d::CCNode* GetRoulette() const { return m_pRoulette; }
    const std::vector<GuideHint>& GetGuideQueue() const { return m_guideQueue; }
    bool IsUserShown() const { return m_bUserShown; }

    // Called by the handlers of the profile, mission and item messages (mains 5, 50, 51). The
    // mission strip refreshes whatever the handler's mode; the mission card and the synthesis
    // page are pages of their own, reached through the registry.
    static constexpr int kNoWaitingMission = -1;
    void UpdateMissionStrip(int mode) {
        (void)mode;
        UpdateMissionStrip();
    }
    // 0 ShowMainMissions, 1 ShowSubMissions, any other kind nothing.
    void ShowMissions(int kind);
    // 51/106 {i32 recipe, u8 success, u8, u16 prize}: a success is logged; the open synthesis
    // page gets the result either way. A short body is dropped.
    void OnSynthesisResult(const uint8_t* body, uint16_t length);
    // The mission card that waits for the mission list (set when the hall asks for the list to
    // open a card), or kNoWaitingMission.
    int GetWaitingMissionId() const { return m_nWaitingMissionId; }
    void SetWaitingMissionId(int missionId) { m_nWaitingMissionId = missionId; }

    // Mains 2 and 3 (rewards, rooms and member tables): the room's member tables in the order the
    // list shows them, and the recharge screen's messages, which wait for that screen.
    bool IsTableListShown() const { return m_bTableListShown; }
    void SetTableList(const std::vector<TableRecord>& tables);
    // Replaces the table with the same id, or adds it.
    void UpdateTable(const TableRecord& table);
    void UpdateTableState(uint16_t tableId, uint16_t stateFlags, uint16_t players);
    void RemoveTable(uint16_t tableId);
    const std::vector<TableRecord>& GetTableList() const { return m_tables; }
    // 2/150: the personal log, the toast of the rewards and first-charge rewards, and the open
    // recharge page's first-charge mark. A body of 20 bytes or fewer, or whose counts run past its
    // end, is dropped whole.
    void OnRechargeOk(const uint8_t* body, uint16_t length);
    // 2/160: to the open recharge page, only when its counts fit the body.
    void OnProductList(const uint8_t* body, uint16_t length);
    // The reward texts of the recharge toast (UTF-8).
    static std::string FormatRewardText(const ChargeReward& reward);
    static std::string FormatItemReward(int32_t itemId);
    // The contest event page's join callback: buys the ingots the sign-up price lacks.
    void BuyContestFee();

    // Room cards and room entry (CCGameHallViewRooms.cpp).
    enum ChargeTipMode { kChargeRecharge = 0, kChargeExchange = 1 };
    void CreateRoomCards();
    void CreateQuickStartButton();
    void OnRoomCardClicked(int32_t roomId);
    // The entry rules in order: connection, record and user; new player; too little gold; too
    // much gold; then ConnectRoom.
    void EnterRoom(int32_t roomId);
    void QuickStart();
    // Stores the record and asks the hall server for the room (2/12), then connects to the room
    // server (3/10) through the seam; room 1000 leaves the room (3/12). The busy overlay goes on
    // the login layer only when a request was queued.
    void ConnectRoom(int32_t roomId, uint8_t autoSeat);
    void EnterLowStakesRoom();
    void OnLowStakesRoom();
    void ShowChargeTip(int mode, int offerLowStakes, int32_t amount, int32_t shortfall);
    void CreateTableList();
    cocos2d::CCNode* GetRoomView() const { return m_pRoomView; }
    cocos2d::CCNode* GetQuickStartButton() const { return m_pQuickStart; }
    cocos2d::CCNode* GetTableView() const { return m_pTableView; }
    // The list page as the list messages reach it; null when none is shown.
    CCGameTableView* ShownTableView() const;
    // A contest page over the hall takes the touches of the hall's three button groups.
    void SetButtonGroupsTouchEnabled(bool enabled) { (void)enabled; }


    // ---- The bottom bar, the mission strip and the guide hand (CCGameHallViewBottomBar.cpp,
    // ...Missions.cpp, ...Guide.cpp), run as the hall's parts (HallBarParts.h registers them).
    // Builds the bar into the main group once; nothing while it exists.
    void CreateBottomBar();
    // Opens the page of the bar's button id (6, help, has no button); nothing when disconnected.
    void OnBottomButton(CCGameBottomButtonView* bar, int id);
    // Rebuilds the strip from the user's missions and offers; nothing without a user.
    void RebuildMissionStrip();
    // The strip's buttons: accept the offered mission (50/2) behind a busy overlay, or open the
    // running mission's card.
    void ShowMainMissions();
    void ShowSubMissions();
    // The guide timer fired with a user and a queue: shows the first hint and steps every 2 s.
    void StartGuide();
    void NextGuideHand(float dt);
    void ShowGuideHand();
    void ReleaseGuideHand();

    // The strip's background on the strip layer, and the marks on the background.
    static constexpr int kMissionStripTag = 1;
    static constexpr int kMainMarkTag = 2;
    static constexpr int kSubMarkTag = 3;
    CCGameBottomButtonView* GetBottomBar() const { return m_pBottomBar; }
    bool IsMainAccepted() const { return m_bMainAccepted; }
    bool IsSubAccepted() const { return m_bSubAccepted; }
    int32_t GetOfferedMainMission() const { return m_nOfferedMain; }
    int32_t GetOfferedSubMission() const { return m_nOfferedSub; }
    int32_t GetCurrentMainMission() const { return m_nCurrentMain; }
    int32_t GetCurrentSubMission() const { return m_nCurrentSub; }
    // The pending flag and the pending mission id are the waiting mission above.
    bool IsMissionPending() const { return m_nWaitingMissionId != kNoWaitingMission; }
    int GetGuideIndex() const { return m_nGuideIndex; }
    CH3Sprite* GetGuideBubble() const { return m_pGuideBubble; }
    cocos2d::CCSprite* GetGuideArrow() const { return m_pGuideArrow; }
    cocos2d::CCLabelTTF* GetGuideLabel() const { return m_pGuideLabel; }
    cocos2d::CCSprite* GetGuideHandSprite() const { return m_pGuideHand; }

protected:
    CCGameHallView();

private:
    using CCInterfaceBaseLayer::init;

    // Builders (CCGameHallViewLayout.cpp).
    void CreateBackgrounds();
    void CreateTitle();
    void CreateTopBar();
    void CreateHeadPhoto();
    void CreateMoneyColumn();
    CButton* AddTipButton(const char* image, const char* tip, float& x, cocos2d::SEL_MenuHandler handler);
    void ShowMemberButton();

    void RefreshUserLabels(float dt);
    void OnMissionTimer(float dt);
    void OnGuideTimer(float dt);
    void OnDailySignTimer(float dt);
    void OnNoticeClicked(cocos2d::CCObject* sender);
    void OnHelpClicked(cocos2d::CCObject* sender);
    void OnSettingsClicked(cocos2d::CCObject* sender);
    void OnForumClicked(cocos2d::CCObject* sender);
    void OnHotClicked(cocos2d::CCObject* sender);
    void OnReturnArrow(cocos2d::CCObject* sender);
    void OnMemberClicked(cocos2d::CCObject* sender);
    void OnHeadPhotoClicked(cocos2d::CCObject* sender);
    void OnQuickStartClicked(cocos2d::CCObject* sender);
    void ShowOkBox(const char* text);
    void WaitForRoomStep();
    void OnRoomStepTimer(float dt);

    // Adds a page made by the registry, disables the hall; null when none was made.
    cocos2d::CCNode* OpenPage(HallPage page, const HallPageRequest& request, int z);
    void OpenPersonalPage(int mode);
    static void SendPageOpened(int32_t code);
    static IAgent* Agent();
    void RemoveRemembered(cocos2d::CCNode*& page);

    CCMainLayer* m_pMainGroup;
    CCMainLayer* m_pMissionStrip;
    CCMainLayer* m_pSpeakerGroup;
    CCMainLayer* m_pMissionGroup;
    CCMainLayer* m_pGuideGroup;
    CCMainLayer* m_pTopBarGroup;
    CHeadPhoto* m_pHeadPhoto;
    CCCheckWidthLabelTTF* m_pNameLabel;
    cocos2d::CCLabelTTF* m_pIngotLabel;
    cocos2d::CCLabelTTF* m_pGoldLabel;
    CButton* m_pNoticeButton;
    CButton* m_pHotButton;
    CButton* m_pReturnButton;
    CButton* m_pMemberButton;
    std::vector<CButton*> m_tipButtons;
    cocos2d::CCNode* m_pSpeakerLayer;
    cocos2d::CCNode* m_pPersonalPage;
    cocos2d::CCNode* m_pPersonalBag;
    cocos2d::CCNode* m_pShopPage;
    cocos2d::CCNode* m_pSynthesisPage;
    cocos2d::CCNode* m_pChargePage;
    cocos2d::CCNode* m_pNoticeView;
    cocos2d::CCNode* m_pQuitView;
    cocos2d::CCNode* m_pRoulette;
    cocos2d::CCObject* m_pLoginTarget;  // the login layer, the parent: not retained
    cocos2d::SEL_CallFunc m_pLoginCallback;
    std::vector<GuideHint> m_guideQueue;
    std::string m_shownName;  // the nickname last given to the name label
    bool m_bUserShown;     // the one-shot refresh ran
    bool m_bMissionShown;  // the mission strip ran with a user
    int m_nWaitingMissionId = kNoWaitingMission;
    bool m_bTableListShown = false;
    std::vector<TableRecord> m_tables;

    // ---- Bottom bar, mission strip and guide hand.
    void ShowMissionsOfKind(int kind);
    void OnMainMissionClicked(cocos2d::CCObject* sender);
    void OnSubMissionClicked(cocos2d::CCObject* sender);
    CCGameBottomButtonView* m_pBottomBar = nullptr;
    bool m_bMainAccepted = false;
    bool m_bSubAccepted = false;
    int32_t m_nOfferedMain = 0;
    int32_t m_nOfferedSub = 0;
    int32_t m_nCurrentMain = 0;
    int32_t m_nCurrentSub = 0;
    int m_nGuideIndex = 0;
    CH3Sprite* m_pGuideBubble = nullptr;
    cocos2d::CCSprite* m_pGuideArrow = nullptr;
    cocos2d::CCLabelTTF* m_pGuideLabel = nullptr;
    cocos2d::CCSprite* m_pGuideHand = nullptr;
    cocos2d::CCNode* m_pRoomView = nullptr;
    cocos2d::CCNode* m_pQuickStart = nullptr;
    cocos2d::CCNode* m_pTableView = nullptr;
    CButton* m_pSettingsButton = nullptr;  // one of m_tipButtons; its tip hides with the room cards
    static constexpr float kRoomStepWaitLimit = 1.0f;  // seconds the room step may take to leave
    float m_fRoomStepWait = 0;
    bool m_bRoomStepLeft = false;
};

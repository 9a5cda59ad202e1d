#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/cocos2d.h"
#include "ui/layers/CCMainLayer.h"

class CCGameHallView;
class CCQuit_view;
class IAgent;

// The root layer of the hall scene (scene tag 1). It shows the hall view over a group layer whose
// visibility and child-touch flag switch the hall on and off, logs in at the hall server and the
// room servers (1/10, 1/11, 3/10, 2/12 through CGlobalData's login steps; 50/2 after 1/111), pumps
// the connection once per frame and hands at most one received message per frame to the hall
// dispatcher (DispatchHallMessage, one sub-dispatcher per main command in HallDispatch*.cpp). The
// back key opens the quit dialog when nothing else is open. It closes only with its scene: a lost
// connection, a table scene or a new login scene replaces it.
//
// Main thread only. The connection's state and the lost flag are read from CGlobalData once per
// frame; everything else here is touched by the frame loop alone.
class CCLoginLayer : public CCMainLayer {
public:
    static constexpr int kSceneTag = 1;
    static constexpr int kBusyTag = 3344;
    static constexpr int kTipsDialogTag = 5566;
    static constexpr int kLoginServerId = 10030;
    static constexpr int kLoggingInZ = 11;
    static constexpr int kBodyCapacity = 4096;

    // The table scene (CTabelScene::scene) that seated players go to; registered at start-up.
    // While none is registered the hall stays and the log says so.
    using SceneFactory = std::function<cocos2d::CCScene*()>;
    static void SetTableSceneFactory(SceneFactory factory);

    static cocos2d::CCScene* scene();
    static CCLoginLayer* create();
    // The login layer of the hall scene that is on the stage, or null.
    static CCLoginLayer* Current();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void OnChildClosed(int childId) override;
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    void OnStartLogin();
    void StartGameLogin();
    // Address in network order; both 0: the current server record's host and port.
    void ConnectToServer(uint32_t ip, uint16_t port);
    void OnRetryLogin(cocos2d::CCNode* sender, void* data);
    void ShowQuitView();
    // The hall's error box with a display (UTF-8) text, on this layer.
    void ShowErrorBox(const char* text);
    // The hall's gold-coloured toast on this layer.
    void ShowToast(const char* text);

    // Takes one message (only while connected) and routes it by main command.
    void DispatchHallMessage();

    CCMainLayer* GetContainer() const { return m_pContainer; }
    CCGameHallView* GetHallView() const { return m_pHallView; }
    CCQuit_view* GetQuitView() const { return m_pQuitView; }
    int GetConnectFailures() const { return m_nConnectFailures; }

protected:
    CCLoginLayer();

private:
    using CCMainLayer::init;

    // Channel decision: the channel's own login view when it demands one, else the game login.
    void RunChannelDecision();
    // Removes the busy overlay (the child tagged 3344) from `node`, if any.
    static void RemoveBusy(cocos2d::CCNode* node);
    void RemoveBusyFromHallScene();
    void AddBusyTip(int mode, int spinLogo);
    void EnterTableScene();
    IAgent* Agent() const;

    // Sub-dispatchers, one per main command (mains 0, 1, 2, 3, 5, 50, 51, 53, 80, 81). Each file
    // HallDispatch<Name>.cpp holds its routing table: the overlays removed first, then the handler.
    void OnSystemMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnLoginMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnRewardMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnRoomMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnUserMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnTaskMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnPropMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnGoodsMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnMiniGameMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnContestMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);

    // Main 1 handlers (HallDispatchLogin.cpp).
    void OnQueryIdOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnQueryIdFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnLoginRedirect(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnLoginOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnLoginFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void AcceptOfferedMissions();
    // Main 0 handlers, the server's broadcasts (HallHandlersSystem.cpp), and the broadcast line
    // that they and main 1's first-charge tip add to the speaker log and the hall's ticker.
    void OnTopTipMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnSpeakerMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnItemUsedMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnVipEnterMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnHighMultipleMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnCleanSweepMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnRelogin(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void AddBroadcastLine(const std::string& text, int32_t colour);
    // Main 3 handlers of the room login and seating (HallDispatchRoom.cpp).
    void OnRoomLoginOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnRoomLoginFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnEnterTableOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnEnterTableFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnRoomReloginFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    // Mains 80 and 81, the mini-game results and the voice contest (HallHandlersContest.cpp).
public:
    // The contest event page's join callback without a hall view: buys the channel goods that
    // cover the sign-up price.
    void BuyContestFee();

private:
    void OnRouletteSpin(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnMiniGameResult(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnContestPage(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnContestSignedUp(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnContestListMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnVoteAccepted(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnVoteRefused(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);

    // Handlers of mains 5 (profile), 50 (sign-in and missions), 51 (items) and 53 (balances and
    // timed items), in HallHandlersUser.cpp, HallHandlersTask.cpp, HallHandlersProp.cpp and
    // HallHandlersGoods.cpp.
    void OnUserInfoMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnGoldMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnLevelUpMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnNicknameMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnHeadPictureMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnShareRewardMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    // After a change of balances or items: the open bag, the loudspeaker count and the open shop.
    void RefreshWealthViews();
    void OnSignInOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnSignInFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnMissionListFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnMissionList(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnMissionsRefreshed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnMissionSubmitFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    // After 50/201, 50/204 or 50/401: the hall that asked is enabled again.
    void EndRefusedMissionRequest();
    void OnGiftListMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnRefreshLimitMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnBuyItemFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnBuyItemOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnUseItemFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnUseItemOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnSynthesisResultMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnExchangeResult(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnWealthMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnIngotExchangeOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnTimedItemsMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    // Main 2 handlers: free gold, rewards and gift codes (HallHandlersGifts.cpp); main 3 handlers of
    // the member tables (HallHandlersTables.cpp).
    void OnFreeGoldOk(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnFreeGoldRefused(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnRewardsMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnGiftCodeResult(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnFreeGoldResult(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnCreateTableFailed(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnTableRemoved(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnTableList(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnTableChanged(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnTableState(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);

    cocos2d::CCSize m_winSize;
    CCMainLayer* m_pContainer;
    CCGameHallView* m_pHallView;
    CCQuit_view* m_pQuitView;
    int m_nConnectFailures;
    uint8_t m_body[kBodyCapacity];
};

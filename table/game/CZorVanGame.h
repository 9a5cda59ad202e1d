#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/cocos2d.h"
#include "table/cards/CardTypes.h"
#include "table/game/TableMessages.h"

class CCMainLayer;
class CMatchPanel;
class CMemberTableLabels;
class CNewcomerTour;
class CCOneGameEndView;
class CPokerCard;
class CZorVanBK;
class CZorVanHelp;
class CZorVanPlayer;
class CZorVanRuleTip;
class CZorVanTop;
class IQuickChat;
class CZorVanUI;
class CZorvanAnimPlayer;
class CZorvanHeadMenu;
struct SeatInfo;

// The card table. It shows the background, the top bar, the task banner, the three seats with
// their cards, the loudspeaker, the match panel, the rule help, the quick-chat panel and the
// effects; it takes one received server message per frame into the table's handlers, keeps the
// running game's state, plays the music, voices and the bomb animation. It sends 3/12 (leave),
// 3/11 (another table), 4/10 (ready for the next game) and 53/6 (ingots for gold). It never
// changes the scene: after 3/12 the server closes the connection and the global state returns to
// the hall.
class CZorVanGame : public cocos2d::CCLayer {
public:
    static constexpr uint16_t kInitialRoomFlags = 241;
    static constexpr int kSeatCount = 3;
    static constexpr int kQuickChatZ = 100;
    static constexpr int kAnimPlayerZ = 101;

    static CZorVanGame* create();
    ~CZorVanGame() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void keyBackClicked() override;

    // One message off the global queue into its handler; nothing when the queue is empty.
    void PumpMessages();

    // Seats, by local seat 0 (me), 1 (right), 2 (left). A chair is shown at the local seat
    // (chair - my chair + 3) mod 3.
    static uint16_t LocalSeatOfChair(uint16_t chair, uint16_t myChair);
    int SeatPlayer(const SeatInfo& record, uint16_t localSeat);
    CZorVanPlayer* GetMyPlayer() const { return m_pPlayers[0]; }
    CZorVanPlayer* GetPlayer(int localSeat) const;
    CZorVanPlayer* FindPlayerByChair(uint16_t chair) const;
    CZorVanPlayer* FindPlayerBySeat(uint16_t localSeat) const;

    // Room flags (100/7): bit 1 bombs, bit 2 bombs double, bit 5 doubling. Each answers 0 or 1,
    // as the card rules take it.
    int IsBombRoom() const { return (m_roomFlags & 0x02) ? 1 : 0; }
    int IsBombDoublingRoom() const { return (m_roomFlags & 0x04) ? 1 : 0; }
    int IsDoublingRoom() const { return (m_roomFlags & 0x20) ? 1 : 0; }
    uint16_t GetRoomFlags() const { return m_roomFlags; }
    void SetRoomFlags(uint16_t flags) { m_roomFlags = flags; }

    CardCombo GetLastPlay() const { return m_lastPlay; }
    void SetLastPlay(const CardCombo& play) { m_lastPlay = play; }
    void ClearLastPlay() { m_lastPlay = CardCombo(); }

    // Voices and effects.
    void PlayPassVoice();
    void PlayPushVoice(const uint8_t* cards, uint8_t count, int biggest);
    void PlayBombAnimation(uint16_t chair);
    void PlayItemEffect(uint32_t userA, uint32_t userB);

    // The player card of a seat; one at a time.
    void ShowHeadMenu(uint16_t chair);
    void CloseHeadMenu() { m_pHeadMenu = nullptr; }

    // The not-enough-money prompt with the table's own button actions.
    void ShowChargeTip(int mode, int lowStakes, int32_t amount, int32_t shortfall);

    // Ways off the table.
    void OnReturn();
    // The top bar's return button.
    void OnTopBarReturn(cocos2d::CCObject* sender);
    void LeaveTable();
    void ChangeTable();
    void Continue();
    // The result panel's actions.
    void OnEndPanelHall(cocos2d::CCObject* sender);
    void OnEndPanelChangeTable(cocos2d::CCObject* sender);
    void OnEndPanelContinue(cocos2d::CCObject* sender);

    // The handlers of the pump, one per main command; each ignores a message of another main.
    void OnBroadcastMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnFreeGoldMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnRoomMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnTableMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnUserMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnTaskMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnItemMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnCurrencyMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnMatchMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnGameMsg(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    using Handler = void (CZorVanGame::*)(uint16_t, uint16_t, const uint8_t*, uint16_t);
    // The handler of a main command; null for a main the table drops (and for 80, served inline).
    static Handler HandlerOf(uint16_t mainCmd);

    // Main 100, one handler per sub; OnGameMsg checks each body's length before it calls one.
    void OnRoomMode(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnDeal(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnBlackDig(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnStart(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnBid(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnLordDecided(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnPlay(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnShowHands(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnRoundEnd(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnTableSnapshot(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnAutoPlay(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnGameChatPhrase(uint16_t subCmd, const uint8_t* body, uint16_t length);
    // The round task's text (UTF-8); empty for a type outside 1..12.
    static std::string FormatTaskText(uint8_t type, uint16_t taskMultiple, uint16_t value);

    // The deal: 48 card backs fly from the deck to the seats, one every 1/32 s, each for 0.1 s.
    static constexpr int kDealCards = 48;
    static constexpr float kDealInterval = 1.0f / 32;
    static constexpr float kDealFlight = 0.1f;
    void PlayDealAnimation();
    void StopDealAnimation();
    void OnDealTick(float dt);
    void OnDealCardArrived(cocos2d::CCNode* card, void* localSeat);
    uint8_t IsDealRunning() const { return m_dealRunning; }
    uint8_t GetCardsDealt() const { return m_cardsDealt; }
    CPokerCard* GetDeck() const { return m_pDeck; }
    const std::vector<CPokerCard*>& GetFlyingCards() const { return m_flyingCards; }

    // The newcomer tour and the match panel.
    void OnTipTimer(float dt);
    void BuildMatchPanel();

    // --- main 4 (4/100, 4/110, 4/120, 4/121, 4/151, 4/160, 4/161, 4/180, 4/210), the tour, the
    // match panel and the member-table labels ---
    static constexpr int32_t kTourBelowLevel = 6;
    static constexpr float kTipRetrySeconds = 0.5f;
    void OnPlayerReady(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnReward(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnPlayerSit(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnPlayerLeave(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnSeatNumbers(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnKicked(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnKickCardResult(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnVoiceNotice(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnChatPhrase(uint16_t subCmd, const uint8_t* body, uint16_t length);
    // Called for everyone who sits down; in a member-table room it names the table's owner and number.
    void ShowMemberTableInfo(uint32_t userId, const std::string& nickname);
    // Null until made (the tour on its first start, the labels in a member-table room).
    CNewcomerTour* GetTour() const { return m_pTour; }
    CMatchPanel* GetMatchPanel() const { return m_pMatchPanel; }
    CMemberTableLabels* GetMemberLabels() const { return m_pMemberLabels; }

    // --- the hall-side mains 0, 2, 3, 5, 50, 51 and 53 (0/110 to 0/120, 2/100, 3/141 to 3/153,
    // 5/101 to 5/142, 50/201 to 50/401, 51/101 to 51/104, 53/100 to 53/108) ---
    void OnSpeakerBroadcast(uint16_t subCmd, const uint8_t* body, uint16_t length);
    // The loudspeaker panel (through the table's seam), added to the table.
    void AddSpeakerLayer();
    void OnHighMultiple(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnCleanSweep(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnRelogin(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnTableList(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnTableRecord(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnProfileRefresh(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnGoldChanged(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnLevelUp(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnShareReward(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnMissionFailed(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnMissionList(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnMissionUpdate(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnItemBought(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnItemUseFailed(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnItemUsed(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnItemBonus(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnWealth(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnExchangeDone(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnTimedItems(uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnSeatItems(uint16_t subCmd, const uint8_t* body, uint16_t length);
    // The effects player, made on first need. SetAnimPlayer puts another in its place (tests).
    CZorvanAnimPlayer* EnsureAnimPlayer();
    void SetAnimPlayer(CZorvanAnimPlayer* player);

    // Children.
    CZorVanBK* GetBackground() const { return m_pBackground; }
    CZorVanTop* GetTopBar() const { return m_pTopBar; }
    CZorVanUI* GetOverlay() const { return m_pOverlay; }
    cocos2d::CCNode* GetQuickChat() const { return m_pQuickChat; }
    CZorVanRuleTip* GetRuleTip() const { return m_pRuleTip; }
    CZorvanAnimPlayer* GetAnimPlayer() const { return m_pAnimPlayer; }
    CCMainLayer* GetMainLayer() const { return m_pMainLayer; }
    cocos2d::CCLayer* GetCardLayer() const { return m_pCardLayer; }
    cocos2d::CCNode* GetSpeakerLayer() const { return m_pSpeakerLayer; }
    cocos2d::CCLayer* GetMatchLayer() const { return m_pMatchLayer; }
    cocos2d::CCLayer* GetMemberLayer() const { return m_pMemberLayer; }
    CZorVanHelp* GetHelp() const { return m_pHelp; }
    cocos2d::CCLayer* GetEffectsLayer() const { return m_pEffectsLayer; }
    CZorvanHeadMenu* GetHeadMenu() const { return m_pHeadMenu; }

    // The open end-of-game panel (a child of this layer), or null.
    CCOneGameEndView* GetEndPanel() const { return m_pEndPanel; }
    void SetEndPanel(CCOneGameEndView* panel) { m_pEndPanel = panel; }
    void RemoveEndPanel();

    // Game state the handlers keep.
    uint16_t GetMyTableId() const { return m_myTableId; }
    void SetMyTableId(uint16_t id) { m_myTableId = id; }
    uint16_t GetBlackDigChair() const { return m_blackDigChair; }
    void SetBlackDigChair(uint16_t chair) { m_blackDigChair = chair; }
    uint8_t GetLordChair() const { return m_lordChair; }
    void SetLordChair(uint8_t chair) { m_lordChair = chair; }
    uint8_t IsSeated() const { return m_seated; }
    void SetSeated(uint8_t seated) { m_seated = seated; }
    uint8_t IsGameRunning() const { return m_gameRunning; }
    void SetGameRunning(uint8_t running) { m_gameRunning = running; }
    uint8_t IsKickedAfterGame() const { return m_kickedAfterGame; }
    void SetKickedAfterGame(uint8_t kicked) { m_kickedAfterGame = kicked; }
    uint8_t IsBombAnimationLoaded() const { return m_bombLoaded; }

    // --- main 82: 82/100 the match state, 82/101 the match result (82/102 inline) ---
    void OnMatchState(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);
    void OnMatchResult(uint16_t mainCmd, uint16_t subCmd, const uint8_t* body, uint16_t length);

    // 82/102: the match information and whether it came.
    const uint8_t* GetMatchInfo() const { return m_matchInfo; }
    uint8_t HasMatchInfo() const { return m_matchInfoPresent; }

private:
    CZorVanGame();

    void SendEnterAnyTable();
    void ResetTopBar();
    void OpenExitConfirm();
    void PlayHeadBombAnimation(uint16_t chair);
    void OnBombAnimationDone(cocos2d::CCNode* sprite);
    void OnChargeExchange(int32_t amount);
    void OnChargeRecharge(int32_t amount);
    static void PlaySound(const char* file);
    // Main 4: the first of slots 0, 1, 2 that holds the user; -1 when none does.
    int FindSlotOfUser(uint32_t userId) const;
    // Clears the seat of the slot, takes it off the table and empties the slot.
    void RemoveSeat(int slot);
    void OnKickNoticeReturn(cocos2d::CCObject* sender);
    // Effects that the mute switch silences.
    static void PlayEffectUnlessMuted(const char* file);
    void ShowGoldToast(cocos2d::CCNode* parent, const std::string& utf8);
    // The hall-side mains: a message box as the hall's error box, on this layer.
    void ShowTableMessageBox(const char* utf8);
    // The loudspeaker layer's count and the top bar's voice items, from the current user.
    void RefreshItemCounts();
    void ShowRoundTask(uint8_t type, uint16_t taskMultiple, uint16_t value);
    void ForEachPlayer(void (CZorVanPlayer::*op)());
    // The deck sprite leaves the card layer; the pointer goes with it.
    void RemoveDeck();
    // 82/100: the welcome of the first running match state.
    void ShowMatchWelcome();
    uint8_t m_playsThisGame = 0;

    CZorVanPlayer* m_pPlayers[kSeatCount] = {};
    CZorVanBK* m_pBackground = nullptr;
    CZorVanTop* m_pTopBar = nullptr;
    CZorVanUI* m_pOverlay = nullptr;
    CZorvanHeadMenu* m_pHeadMenu = nullptr;
    cocos2d::CCNode* m_pQuickChat = nullptr;  // the panel of m_pQuickChatFrame
    IQuickChat* m_pQuickChatFrame = nullptr;
    CZorVanRuleTip* m_pRuleTip = nullptr;
    CZorvanAnimPlayer* m_pAnimPlayer = nullptr;
    CCMainLayer* m_pMainLayer = nullptr;
    CCOneGameEndView* m_pEndPanel = nullptr;
    uint16_t m_roomFlags = kInitialRoomFlags;
    uint16_t m_myTableId = 0;
    uint16_t m_blackDigChair = 0xFFFF;
    uint8_t m_lordChair = 0;
    uint8_t m_bombLoaded = 0;
    CardCombo m_lastPlay;
    cocos2d::CCLayer* m_pCardLayer = nullptr;
    cocos2d::CCNode* m_pSpeakerLayer = nullptr;
    cocos2d::CCLayer* m_pMatchLayer = nullptr;
    cocos2d::CCLayer* m_pMemberLayer = nullptr;
    CZorVanHelp* m_pHelp = nullptr;
    cocos2d::CCLayer* m_pEffectsLayer = nullptr;
    uint8_t m_seated = 0;
    uint8_t m_gameRunning = 0;
    uint8_t m_kickedAfterGame = 0;
    uint8_t m_dealRunning = 0;
    uint8_t m_nextDealSeat = 0;
    uint8_t m_cardsDealt = 0;
    CPokerCard* m_pDeck = nullptr;
    cocos2d::CCPoint m_deckPosition;
    std::vector<CPokerCard*> m_flyingCards;
    uint8_t m_matchInfo[tablemsg::kMatchInfoSize] = {};
    uint8_t m_matchInfoPresent = 0;
    // The tour, the match panel and the member labels; each a child of its layer.
    CNewcomerTour* m_pTour = nullptr;
    CMatchPanel* m_pMatchPanel = nullptr;
    CMemberTableLabels* m_pMemberLabels = nullptr;
    // The pump's own buffer, as large as any received body.
    uint8_t m_pumpBuffer[tablemsg::kMaxBody] = {};
};

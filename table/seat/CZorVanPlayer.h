#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/cocos2d.h"
#include "table/cards/CardTypes.h"
#include "table/records/SeatInfo.h"

class CCImageButton;
class CCNumberLabelAtlas;
class CCTimerImageButton;
class CH3Sprite;
class CPokerCard;
class CRobotMaskingLayer;
class CZorVanGame;
class CZorVanHead;

// One seat of the table: the player's head panel and cards and what is shown around them during
// a game. Another player's seat shows a card back with the count; my seat (local seat 0) shows
// the hand and the controls: the ready and change-table buttons, the black-dig offer, the four
// bid buttons and the pass, hint and play buttons. My hand takes touches: a tap raises or lowers
// a card, a slide toggles a run of cards, two taps beside the cards in one second lower them all,
// and cards dragged off the hand and let go high enough are played. My seat sends 4/10 (ready),
// 3/11 (another table), 100/50 (black dig), 100/51 (bid) and 100/52 (play or pass); its auto-play
// mask sends 100/53. The game layer removes the seat when its player leaves.
class CZorVanPlayer : public cocos2d::CCLayer {
public:
    static constexpr uint16_t kNoSeat = 0xFFFF;
    static constexpr float kReadySeconds = 5.0f;
    static constexpr float kTurnSeconds = 15.0f;
    static constexpr int kMaxBeautyItems = 8;
    static constexpr int32_t kBeautyItemType = 8;
    // Card art is laid out as 110 x 150 design points; rows overlap by 45.
    static constexpr float kCardWidth = 110.0f;
    static constexpr float kCardHeight = 150.0f;
    static constexpr float kCardSpacing = 45.0f;
    static constexpr float kPlayedScale = 0.7f;

    enum SortMode { kSortByCard = 0, kSortByGroup = 1 };

    static CZorVanPlayer* create();
    ~CZorVanPlayer() override;

    bool init() override;
    void update(float dt) override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // Set-up and records.
    void SetUser(const SeatInfo& record, uint16_t localSeat);
    void SetQuickChat(cocos2d::CCNode* panel) { m_pQuickChat = panel; }
    void SetGame(CZorVanGame* game) { m_pGame = game; }
    void SetInfoC(int32_t value) { m_info.InfoC = value; }
    void SetVipLevel(uint8_t level) { m_info.VipLevel = level; }
    void SetLevel(int32_t level) { m_info.Level = level; }
    void SetInfoD(int32_t value) { m_info.InfoD = value; }
    void SetGameStats(const int32_t stats[8]);
    void SetGold(int32_t gold);
    void SetVoiceFile(int32_t file);
    void SetBeautyItems(const std::vector<int32_t>& itemIds);
    void Clear();
    void Reset();
    void ClearForNextGame();

    const SeatInfo& GetSeatInfo() const { return m_info; }
    uint16_t GetChair() const { return m_info.Chair; }
    uint32_t GetUserId() const { return m_info.UserId; }
    uint16_t GetLocalSeat() const { return m_localSeat; }
    bool IsMine() const { return m_localSeat == 0; }
    CZorVanHead* GetHead() const { return m_pHead; }
    cocos2d::CCPoint GetHeadPosition() const;
    cocos2d::CCPoint GetHandPosition() const;

    // Cards.
    void SetHand(const uint8_t* cards, uint8_t count);
    void ClearHand();
    void AddCards(const uint8_t* cards, uint8_t count);
    void AddDealtCard(uint8_t card);
    void SetCardCount(int32_t count);
    int32_t GetCardCount() const { return m_cardCount; }
    void ShowPlayed(const uint8_t* cards, uint8_t count, int showType, int fromHand, int biggest);
    void ShowPass();
    void ClearPlayed();
    const std::vector<CPokerCard*>& GetHand() const { return m_hand; }
    const std::vector<CPokerCard*>& GetPlayedCards() const { return m_played; }
    const std::vector<CPokerCard*>& GetDraggedCards() const { return m_dragged; }
    const std::vector<uint8_t>& GetLastShownCards() const { return m_lastShown; }
    static void SortCards(std::vector<CPokerCard*>& cards, int mode);
    void LayoutHand();
    void LayoutPlayed();

    // Game phases.
    void SetReady(bool ready);
    void RemoveReadyUI();
    void ShowBlackDigOffer();
    void HideBlackDigOffer();
    void OnBlackDigChosen(uint16_t chair);
    void ShowBidButtons(int highest);
    void ShowBid(int bid);
    void HideBid();
    void EnableCardTouch();
    void DisableCardTouch() { m_cardTouch = 0; }
    uint8_t IsCardTouchOn() const { return m_cardTouch; }
    void SetLord(bool lord, bool blackDig);
    uint8_t IsLord() const { return m_lord; }
    void ShowPlayButtons(bool mustLead);
    uint8_t IsMyTurn() const { return m_myTurn; }
    uint8_t MustLead() const { return m_mustLead; }
    void ShowChatPhrase(int32_t id);
    const CardCombo& GetPreviousHint() const { return m_previousHint; }

    // Hand input and play controls. The sweep samples the row every kSweepStep x s points (at
    // least one); a drag picks the cards up at kPlayedScale x s; a drag released above
    // kPlayLine x s plays a valid selection.
    static constexpr float kSweepStep = 22.5f;
    static constexpr float kPlayLine = 150.0f;
    static constexpr float kHalfCard = 55.0f;
    // The cards under the slide from the touch start to the last point on the cards, sampled at
    // the start's height; in hand order.
    std::vector<CPokerCard*> CollectSweptCards();
    void HideAllMasks();
    void PickUpCards(const cocos2d::CCPoint& point);
    // Centres the dragged row on the finger; with reAdd each card goes on top again.
    void LayoutDraggedCards(const cocos2d::CCPoint& point, bool reAdd);
    void MergeDraggedCards();
    void PlayBySwipe(const cocos2d::CCPoint& point);
    // The raised cards' bytes: the hand row in display order, then the dragged cards.
    std::vector<uint8_t> GetRaisedCards() const;
    std::vector<CPokerCard*> GetRaisedCardPointers() const;
    // For each byte, the first hand card showing it is raised.
    void RaiseCardsByBytes(const uint8_t* cards, size_t count);
    void LowerAllCards();
    void UpdatePushButton();
    void OnPass(cocos2d::CCObject* sender);
    void OnTip(cocos2d::CCObject* sender);
    void OnPush(cocos2d::CCObject* sender);
    void ShowPushError();
    cocos2d::CCSprite* GetPushError() const { return m_pPushError; }
    // Every play on the table makes the next hint start again from the smallest answer.
    void ResetHint();
    uint8_t GetDragMode() const { return m_dragMode; }

    // Auto-play: the mask over my hand while the server plays for me.
    void SetAutoPlay(uint8_t flag);
    uint8_t IsAutoPlay() const { return m_info.AutoPlay; }
    void ShowRobotMask();
    void HideRobotMask();
    void RefitRobotMask();

    // What my seat sends; on another seat each does nothing.
    void SendReady(cocos2d::CCObject* sender = nullptr);
    void SendChangeTable(cocos2d::CCObject* sender = nullptr);
    void SendBlackDig(cocos2d::CCObject* sender = nullptr);
    void SendBid(uint8_t bid);
    void SendBid0(cocos2d::CCObject* sender) { (void)sender, SendBid(0); }
    void SendBid1(cocos2d::CCObject* sender) { (void)sender, SendBid(1); }
    void SendBid2(cocos2d::CCObject* sender) { (void)sender, SendBid(2); }
    void SendBid3(cocos2d::CCObject* sender) { (void)sender, SendBid(3); }

    // Shown parts, null while absent.
    CCTimerImageButton* GetReadyButton() const { return m_pReadyButton; }
    cocos2d::CCSprite* GetReadyClock() const { return m_pReadyClock; }
    CCImageButton* GetChangeTableButton() const { return m_pChangeTableButton; }
    CCNumberLabelAtlas* GetReadyNumber() const { return m_pReadyNumber; }
    cocos2d::CCSprite* GetReadyLogo() const { return m_pReadyLogo; }
    cocos2d::CCSprite* GetBidImage() const { return m_pBidImage; }
    cocos2d::CCSprite* GetPassLogo() const { return m_pPassLogo; }
    cocos2d::CCLayer* GetPlayButtonsLayer() const { return m_pPlayButtons; }
    cocos2d::CCLayer* GetActionLayer() const { return m_pActionLayer; }
    cocos2d::CCSprite* GetTypeImage() const { return m_pTypeImage; }
    cocos2d::CCSprite* GetNoBiggerTip() const { return m_pNoBiggerTip; }
    cocos2d::CCSprite* GetCardBack() const { return m_pCardBack; }
    CCNumberLabelAtlas* GetCountLabel() const { return m_pCountLabel; }
    CRobotMaskingLayer* GetRobotMask() const { return m_pRobotMask; }
    CCImageButton* GetPassButton() const { return m_pPassButton; }
    CCImageButton* GetPlayButton() const { return m_pPlayButton; }
    CCImageButton* GetHintButton() const { return m_pHintButton; }
    CCImageButton* GetBlackDigButton() const { return m_pBlackDigButton; }
    CCImageButton* GetBidButton(int bid) const { return bid >= 0 && bid < 4 ? m_pBidButtons[bid] : nullptr; }
    const std::vector<int32_t>& GetBeautyItems() const { return m_beautyItems; }

private:
    CZorVanPlayer();

    void CreateHead();
    void CreateCardBack();
    void CreateReadyUI();
    void ShowReadyLogo();
    void ShowNoBiggerTip();
    void ShowPlayedType(const uint8_t* cards, uint8_t count, int biggest);
    void ReturnDraggedCards();
    // The topmost hand card under the window point, or null.
    CPokerCard* CardAt(const cocos2d::CCPoint& point) const;
    // The raised cards classified with my chair; whether the table would take them now.
    bool IsPlayable(const std::vector<uint8_t>& cards) const;
    static long NowSeconds();
    CCImageButton* MakeButton(cocos2d::CCNode* parent, const char* image, const char* disabled,
                              cocos2d::SEL_MenuHandler handler, float x, float y);
    void RunDoublingEffect();
    void HideTypeImage();
    cocos2d::CCLayer* ActionLayer();
    void OnVoiceIcon();
    void OnAvatar();
    void OnItemExtend();
    // Takes a node out of the seat (with clean-up) and clears the pointer.
    template <class T>
    static void RemoveNode(T*& node) {
        if (!node) return;
        node->removeFromParentAndCleanup(true);
        node = nullptr;
    }
    static void RemoveCards(std::vector<CPokerCard*>& cards);

    SeatInfo m_info;
    uint16_t m_localSeat = kNoSeat;
    uint8_t m_lord = 0;
    int32_t m_cardCount = 0;
    CardCombo m_previousHint;
    std::vector<uint8_t> m_lastShown;
    CCTimerImageButton* m_pReadyButton = nullptr;
    cocos2d::CCSprite* m_pReadyClock = nullptr;
    CCImageButton* m_pChangeTableButton = nullptr;
    cocos2d::CCSprite* m_pReadyLogo = nullptr;
    cocos2d::CCSprite* m_pBidImage = nullptr;
    cocos2d::CCSprite* m_pPassLogo = nullptr;
    cocos2d::CCLayer* m_pPlayButtons = nullptr;
    cocos2d::CCLayer* m_pActionLayer = nullptr;
    CZorVanHead* m_pHead = nullptr;
    // The card lists hold one reference to each of their cards.
    std::vector<CPokerCard*> m_hand;
    std::vector<CPokerCard*> m_played;
    std::vector<CPokerCard*> m_dragged;
    cocos2d::CCSprite* m_pTypeImage = nullptr;
    cocos2d::CCSprite* m_pNoBiggerTip = nullptr;
    cocos2d::CCSprite* m_pPushError = nullptr;
    CCNumberLabelAtlas* m_pReadyNumber = nullptr;
    cocos2d::CCNode* m_pQuickChat = nullptr;
    int32_t m_voiceFile = 0;
    long m_pushErrorTime = 0;
    cocos2d::CCSprite* m_pCardBack = nullptr;
    CCNumberLabelAtlas* m_pCountLabel = nullptr;
    CRobotMaskingLayer* m_pRobotMask = nullptr;
    CCImageButton* m_pPassButton = nullptr;
    CCImageButton* m_pPlayButton = nullptr;
    CCImageButton* m_pHintButton = nullptr;
    CCImageButton* m_pBlackDigButton = nullptr;
    CH3Sprite* m_pBubble = nullptr;
    cocos2d::CCSprite* m_pBubblePointer = nullptr;
    cocos2d::CCLabelTTF* m_pBubbleLabel = nullptr;
    CCImageButton* m_pBidButtons[4] = {};
    uint8_t m_dragMode = 0;
    cocos2d::CCPoint m_touchStart;
    cocos2d::CCPoint m_touchPoint;
    long m_lastTapTime = 0;
    uint8_t m_cardTouch = 0;
    uint8_t m_myTurn = 0;
    uint8_t m_mustLead = 0;
    std::vector<int32_t> m_beautyItems;
    CZorVanGame* m_pGame = nullptr;
};

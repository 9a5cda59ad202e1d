#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

class CCImageButton;
class CCImageButtonEx;
class CCNumberLabelAtlas;
class CH3Sprite;
class CHeadPhoto;
class CProgressTimerEx;
struct SeatInfo;

// The head panel of one seat: the avatar with the turn-timer shadow over it, the nickname on a bar
// above, the gold on a bar below (with the gold-add button on my own panel), the lord and auto-play
// marks, the voice-message icon, the chat bubble and the item-extension button with its mark.
// The panel's origin is the avatar's centre; the seat places and scales the whole panel.
//
// It sends nothing. Taps on the avatar (or the auto-play icon), the voice icon and the
// item-extension button go back to the seat through the three callbacks; the gold-add button opens
// the quick recharge (QuickChargeHook) over the running scene. The seat removes the panel with
// itself. Main thread only.
class CZorVanHead : public cocos2d::CCLayer {
public:
    // Seat 0 is the current user's; seat 1 sits on the right, so its voice icon, bubble and mark
    // face the other way.
    enum { kMySeat = 0, kRightSeat = 1 };
    static constexpr int32_t kQuickChargeIngots = 1000;
    static constexpr int32_t kTenThousandFrom = 1000000;  // gold shown in ten-thousands from here
    static constexpr int32_t kLastPhraseId = 100;         // larger ids (as unsigned) are faces
    static constexpr float kChatSeconds = 3.0f;
    static constexpr float kNameWidth = 150.0f;
    static constexpr float kBarWidth = 125.0f;

    // Null without a record. The record is not owned and must outlive the panel.
    static CZorVanHead* create(uint8_t localSeat, const SeatInfo* info);

    CZorVanHead();
    ~CZorVanHead() override;

    using cocos2d::CCLayer::init;
    virtual bool init(uint8_t localSeat, const SeatInfo* info);
    // The shadow runs down over the avatar for that many seconds of real time.
    virtual void StartTurnTimer(float seconds);
    virtual void StopTurnTimer();
    // Slots of the seat's head interface that this panel leaves empty.
    virtual void ReservedSlot1() {}
    virtual void ReservedSlot2() {}
    virtual void ReservedSlot3() {}
    virtual void ReservedSlot4() {}
    virtual void ReservedSlot5() {}
    // The avatar shows the stored head id.
    virtual void RefreshPhoto();
    virtual void SetHeadId(uint16_t id);
    // The nickname as the seat's record holds it (GBK); shown converted, cut to the name width.
    virtual void SetName(const char* name);
    virtual void SetGold(int32_t gold);
    virtual void ShowVoiceIcon(bool show);
    // The quick-chat phrase or face of that id; replaces the bubble shown before.
    virtual void ShowChat(int32_t id);
    virtual void ReservedSlot6() {}
    virtual void SetAutoPlay(bool on);
    virtual void SetLord(bool lord, bool blackDig);
    virtual void ReservedSlot7() {}
    virtual void ReservedSlot8() {}
    // The items of the player that extend the table; only the count is used.
    virtual void SetItemExtends(const int32_t* ids, int32_t count);

    // Each a target and a member taking no argument; an empty callback does nothing. Not retained:
    // the seat that sets them owns the panel.
    void SetVoiceCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc handler);
    void SetAvatarCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc handler);
    void SetItemExtendCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc handler);

    uint8_t GetLocalSeat() const { return m_nLocalSeat; }
    uint16_t GetHeadId() const { return m_nHeadId; }
    const SeatInfo* GetSeatInfo() const { return m_pInfo; }
    CHeadPhoto* GetAvatar() const { return m_pAvatar; }
    CProgressTimerEx* GetTimerShadow() const { return m_pShadow; }
    CCImageButton* GetAutoPlayIcon() const { return m_pAutoIcon; }
    cocos2d::CCSprite* GetLordIcon() const { return m_pLordIcon; }
    cocos2d::CCSprite* GetBlackDigIcon() const { return m_pBlackDigIcon; }
    CH3Sprite* GetNameBar() const { return m_pNameBar; }
    cocos2d::CCLabelTTF* GetNameLabel() const { return m_pNameLabel; }
    CH3Sprite* GetGoldBar() const { return m_pGoldBar; }
    cocos2d::CCSprite* GetCoin() const { return m_pCoin; }
    CCNumberLabelAtlas* GetGoldDigits() const { return m_pGoldDigits; }
    cocos2d::CCSprite* GetTenThousandSign() const { return m_pWanSign; }
    CCImageButtonEx* GetGoldAddButton() const { return m_pGoldAdd; }  // null but on my panel
    CCImageButton* GetVoiceIcon() const { return m_pVoiceIcon; }
    cocos2d::CCSprite* GetChatBubble() const { return m_pChatBubble; }
    CCImageButton* GetItemExtendButton() const { return m_pItemButton; }
    cocos2d::CCSprite* GetItemExtendMark() const { return m_pItemMark; }

private:
    struct Callback {
        cocos2d::CCObject* target = nullptr;
        cocos2d::SEL_CallFunc handler = nullptr;
        void run() const {
            if (target && handler) (target->*handler)();
        }
    };

    bool buildAvatar();
    bool buildBars();
    bool buildButtons();
    void removeChatBubble();
    cocos2d::CCSprite* makePhraseBubble(const char* text);
    cocos2d::CCSprite* makeFaceBubble(int32_t id);
    void removeItemMark();

    void onAvatarClicked(cocos2d::CCObject* sender);
    void onVoiceClicked(cocos2d::CCObject* sender);
    void onItemExtendClicked(cocos2d::CCObject* sender);
    void onGoldAddClicked(cocos2d::CCObject* sender);
    void onPhraseShown();
    void onFaceShown(cocos2d::CCNode* bubble);
    void runItemMarkIntro(float dt);

    uint8_t m_nLocalSeat;
    uint16_t m_nHeadId;
    const SeatInfo* m_pInfo;
    Callback m_voice;
    Callback m_avatar;
    Callback m_itemExtend;

    // Children of the panel (or of its two inner layers); the tree owns them.
    CHeadPhoto* m_pAvatar;
    CProgressTimerEx* m_pShadow;
    CCImageButton* m_pAutoIcon;
    cocos2d::CCSprite* m_pLordIcon;
    cocos2d::CCSprite* m_pBlackDigIcon;
    cocos2d::CCLayer* m_pExtendLayer;
    CH3Sprite* m_pNameBar;
    cocos2d::CCLabelTTF* m_pNameLabel;
    CH3Sprite* m_pGoldBar;
    cocos2d::CCSprite* m_pCoin;
    CCNumberLabelAtlas* m_pGoldDigits;
    cocos2d::CCSprite* m_pWanSign;
    CCImageButtonEx* m_pGoldAdd;
    cocos2d::CCLayer* m_pVoiceLayer;
    CCImageButton* m_pVoiceIcon;
    cocos2d::CCSprite* m_pChatBubble;
    CCImageButton* m_pItemButton;
    cocos2d::CCSprite* m_pItemMark;
};

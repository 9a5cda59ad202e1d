#pragma once
#include <cstdint>

#include "engine/cocos2d.h"

class CCImageButton;
class CCImageButtonEx;
class CCMainLayer;
class CPokerCard;
class IQuickChat;

// The strip across the top of the card table. It shows the return, settings and quick-chat
// buttons, a push-to-talk voice button with the number of voice items the user owns, the four
// bottom cards with the picture of their kind, the base score and multiple of the running round, a
// three-step network-delay indicator and the main and sub mission buttons with their badges.
// It sends 3/12 (leave table) from the return button when the game layer set no return action, and
// 50/2 (accept one mission) from a mission button; voice notes go through the quick-chat panel.
// It lives as long as the game layer that made it; nothing closes it.
class CZorVanTop : public cocos2d::CCLayer {
public:
    static constexpr int32_t kVoiceItem = 48;
    static constexpr int kRecordPanelTag = 100;
    static constexpr int kBusyShadeTag = 3344;
    static constexpr float kMaxRecordSeconds = 10.0f;
    static constexpr float kMinRecordSeconds = 1.0f;

    static CZorVanTop* create();
    CZorVanTop();
    ~CZorVanTop() override;
    bool init() override;

    // The return button calls the action on the target; with no target it sends 3/12.
    void SetReturnCallback(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler action);
    // Neither is owned: the chat panel is the game layer's child, the tip parent its effects layer.
    void SetChatFrame(IQuickChat* frame, cocos2d::CCNode* tipParent);
    void SetBaseScore(int32_t score);
    void SetMultiple(int32_t multiple);
    // Touches the label only when the count differs from the one shown.
    void SetVoiceItemCount(int32_t count);
    // Four card bytes (0 is a card back) and the kind byte; kinds 1 to 5 show their picture.
    void ShowBottomCards(const uint8_t cards[4], uint8_t kind);
    // Rebuilds the mission buttons once a user exists; until then it keeps its 0.05 s schedule.
    void RefreshMissionButtons(float dt = 0);
    // After 50/202 (and its refresh): removes the busy shade and runs the pending mission button.
    void ResumeMissionRequest();
    // Shows the step of the connection's average delay: below 100 ms, below 500 ms, or more.
    void UpdateNetIndicator(float dt);
    // An offered mission of the kind (0 main, 1 sub) picked at random, or 0.
    int32_t PickOfferedMissionOfKind(int kind);

    // Button actions.
    void OnReturnClicked(cocos2d::CCObject* sender);
    void OnSettings(cocos2d::CCObject* sender);
    void OnQuickChat(cocos2d::CCObject* sender);
    void OnVoiceRecord(cocos2d::CCObject* sender);
    void StopVoiceRecord(cocos2d::CCObject* sender);
    void OnRecordTick(float dt);
    // The chat panel stopped the recording at its length limit.
    void OnChatStoppedAtLimit();
    void OnMainMission(cocos2d::CCObject* sender);
    void OnSubMission(cocos2d::CCObject* sender);

    // What the bar shows, for its owner and tests.
    CCImageButton* GetReturnButton() const { return m_pReturnButton; }
    CCImageButton* GetSettingsButton() const { return m_pSettingsButton; }
    CCImageButton* GetQuickChatButton() const { return m_pQuickChatButton; }
    CCImageButtonEx* GetVoiceButton() const { return m_pVoiceButton; }
    int32_t GetShownVoiceCount() const { return m_nShownVoiceCount; }
    cocos2d::CCLabelTTF* GetVoiceCountLabel() const { return m_pVoiceCountLabel; }
    CPokerCard* GetBottomCard(int i) const { return i >= 0 && i < 4 ? m_pBottomCards[i] : nullptr; }
    cocos2d::CCSprite* GetBottomKindImage() const { return m_pBottomKindImage; }
    cocos2d::CCLabelTTF* GetBaseScoreLabel() const { return m_pBaseScoreLabel; }
    cocos2d::CCLabelTTF* GetMultipleLabel() const { return m_pMultipleLabel; }
    cocos2d::CCSprite* GetNetImage(int step) const { return step >= 0 && step < 3 ? m_pNetImages[step] : nullptr; }
    bool IsRecording() const { return m_bRecording != 0; }
    float GetRecordedSeconds() const { return m_fRecordedSeconds; }
    cocos2d::CCLabelTTF* GetSecondsLabel() const { return m_pSecondsLabel; }
    CCMainLayer* GetMissionHolder() const { return m_pMissionHolder; }
    CCImageButton* GetMainMissionButton() const { return m_pMainMissionButton; }
    CCImageButton* GetSubMissionButton() const { return m_pSubMissionButton; }
    cocos2d::CCSprite* GetMainBadge() const { return m_pMainBadge; }
    cocos2d::CCSprite* GetSubBadge() const { return m_pSubBadge; }
    int32_t GetMainMissionId() const { return m_nMainMissionId; }
    int32_t GetSubMissionId() const { return m_nSubMissionId; }
    bool IsMainPending() const { return m_bMainPending != 0; }
    bool IsSubPending() const { return m_bSubPending != 0; }

private:
    void EndRecordPanel();
    // The mission button of one side, and what it does when tapped.
    void OnMissionButton(int kind);
    // The badge picture of a side, or null; pulses the side's button when there is one.
    cocos2d::CCSprite* AddMissionBadge(const char* image, CCImageButton* button, float dx);
    void ShowTip(const char* text);

    CCImageButton* m_pReturnButton;
    CCImageButton* m_pSettingsButton;
    CCImageButton* m_pQuickChatButton;
    CCImageButtonEx* m_pVoiceButton;
    int32_t m_nShownVoiceCount;
    cocos2d::CCLabelTTF* m_pVoiceCountLabel;
    IQuickChat* m_pChatFrame;
    cocos2d::CCNode* m_pTipParent;
    CPokerCard* m_pBottomCards[4];
    cocos2d::CCSprite* m_pBottomKindImage;
    cocos2d::CCLabelTTF* m_pBaseScoreLabel;
    cocos2d::CCLabelTTF* m_pMultipleLabel;
    cocos2d::CCSprite* m_pNetImages[3];
    uint8_t m_bRecording;
    float m_fRecordedSeconds;
    cocos2d::CCLabelTTF* m_pSecondsLabel;
    CCMainLayer* m_pMissionHolder;
    uint8_t m_bMainPending;
    uint8_t m_bSubPending;
    int32_t m_nMainMissionId;
    int32_t m_nSubMissionId;
    cocos2d::CCObject* m_pReturnTarget;
    cocos2d::SEL_MenuHandler m_pfnReturnAction;
    // Children of the mission holder, kept for the owner's and tests' view of the bar.
    CCImageButton* m_pMainMissionButton;
    CCImageButton* m_pSubMissionButton;
    cocos2d::CCSprite* m_pMainBadge;
    cocos2d::CCSprite* m_pSubBadge;
};

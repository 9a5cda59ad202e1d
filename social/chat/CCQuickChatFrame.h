#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "social/chat/VoiceNoteEntry.h"
#include "ui/chat/IQuickChat.h"

class IAudioRecorder;
struct VoiceRecordResult;
class CCChatFaceGrid;
class CCScrollViewVerticalMOVE;
class CCImageButton;

// The table's quick-chat panel over a dark shade. Two tabs: voice notes (the list of the last 15
// bubbles, push-to-talk, the VIP button) and faces (up to 15 animated faces). Sends 4/21 for a
// chosen face, 4/13 pieces for a recorded note and 4/14 for a note not on disk; a touch outside
// the panel or a chosen face hides it (it lives as long as the table).
class CCQuickChatFrame : public IQuickChat {
public:
    static constexpr int kMaxNotes = 15;
    static constexpr int kStartButtonTag = 100;
    static constexpr int kEndButtonTag = 101;
    static constexpr int kIndicatorTag = 102;
    static constexpr int kUnplayedTag = 110;
    static constexpr int kSpeakerTag = 111;
    static constexpr int kTalkTag = 112;
    static constexpr int kListTag = 113;
    static constexpr int kSoundTipTag = 114;
    static constexpr float kListWidth = 660;  // the voice-note list, centred on the panel
    static constexpr int kHeadTag = 115;      // a bubble's head
    static constexpr int kNicknameTag = 116;  // the nickname under a head
    static constexpr int kVoiceTab = 1;
    static constexpr int kFaceTab = 2;
    // 0.5 s ticks: the one that stops a recording, for members and for others.
    static constexpr int kVipLimitTicks = 21;
    static constexpr int kLimitTicks = 15;
    static constexpr int kCooldownTicks = 31;  // of 0.1 s

    // The panel placed by `at`'s x; the creation callback follows a face sent (no handler: none).
    static CCQuickChatFrame* create(const cocos2d::CCPoint& at, cocos2d::CCObject* target,
                                    cocos2d::SEL_CallFunc handler);
    // The recorder every panel uses (tests give a fake); null for the process's own.
    static void SetRecorder(IAudioRecorder* recorder);

    CCQuickChatFrame();
    ~CCQuickChatFrame() override;
    bool initWithPoint(const cocos2d::CCPoint& at, cocos2d::CCObject* target, cocos2d::SEL_CallFunc handler);

    void PlayNextVoiceOf(uint32_t userId) override;
    void GetUnplayedVoiceLengths(uint32_t userId, std::vector<int32_t>& lengths) override;
    void SetCallback(int index, cocos2d::CCObject* target, cocos2d::SEL_CallFuncND handler) override;
    int AddVoiceNote(uint32_t userId, int32_t file, int32_t lengthMs, const std::string& nickname,
                     uint16_t headId) override;
    int OnVoicePiece(const uint8_t* body, uint16_t length) override;
    void StartRecording() override;
    void ResetRecordButton() override;
    void StopRecordingAndSend() override;
    int IsRecording() override { return m_bRecordingActive ? 1 : 0; }
    void SetLimitStopCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc handler) override;
    void PlayOrRequestVoice(uint32_t userId, int32_t file) override;

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // For tests and the table.
    const std::vector<VoiceNoteEntry>& GetNotes() const { return m_notes; }
    cocos2d::CCNode* GetPanelNode() const { return m_pPanel; }
    cocos2d::CCLayer* GetVoiceTab() const { return m_pVoiceTab; }
    cocos2d::CCLayer* GetFaceTab() const { return m_pFaceTab; }
    cocos2d::CCNode* GetPlayingBubble() const { return m_pPlayingBubble; }
    void SelectTab(int tab);
    bool IsCoolingDown() const { return m_bCooldown; }
    std::vector<CCChatFaceGrid*> GetFaceCells() const;

    // Tick and touch handlers.
    void OnRecordTick(float dt);
    void OnCooldownTick(float dt);
    void OnFaceChosen(cocos2d::CCNode* cell);
    void OnBubbleClicked(cocos2d::CCObject* bubble);
    void OnTabChosen(cocos2d::CCObject* tab);
    void OnVipButton(cocos2d::CCObject*) {}
    void OnTalkFinished(cocos2d::CCNode* talk);

private:
    void BuildVoiceTab();
    void BuildFaceTab();
    void AddVoiceBubble(uint32_t userId, int32_t file, int32_t lengthMs, const std::string& nickname, uint16_t headId);
    cocos2d::CCNode* MakeBubble(bool own, int32_t lengthMs, const std::string& nickname, uint16_t headId);
    void PlayTalkAnimation(VoiceNoteEntry& entry);
    // Ends the running talk animation, if any, and forgets the playing bubble.
    void StopTalkAnimation();
    void SendVoice(const VoiceRecordResult& result);
    void Hide();
    void CallBack0();
    void Tip(const char* text);
    bool IsLocalUser(uint32_t userId) const;
    bool IsVip() const;
    bool IsInsidePanel(cocos2d::CCTouch* touch) const;
    bool IsInTalkStrip(cocos2d::CCTouch* touch) const;
    IAudioRecorder* Recorder() const;

    std::vector<VoiceNoteEntry> m_notes;
    bool m_bAutoStopped = false;
    int m_nCooldownTicks = 0;
    bool m_bCooldown = false;
    struct Callback {
        cocos2d::CCObject* target = nullptr;
        cocos2d::SEL_CallFuncND handler = nullptr;
    } m_callbacks[2];
    cocos2d::CCObject* m_pCreateTarget = nullptr;
    cocos2d::SEL_CallFunc m_pfnCreate = nullptr;
    cocos2d::CCObject* m_pLimitTarget = nullptr;
    cocos2d::SEL_CallFunc m_pfnLimit = nullptr;
    cocos2d::CCNode* m_pPlayingBubble = nullptr;
    bool m_bRecordingStarted = false;
    bool m_bRecordingActive = false;
    bool m_bTouchRecording = false;  // the push-to-talk touch started the recording
    int m_nRecordTicks = 0;
    float m_fScaleW = 1;
    float m_fScaleH = 1;
    cocos2d::CCSize m_winSize;
    cocos2d::CCSize m_panelSize;
    cocos2d::CCNode* m_pPanel = nullptr;
    cocos2d::CCLayer* m_pVoiceTab = nullptr;
    cocos2d::CCLayer* m_pFaceTab = nullptr;
    class CCTabGroup* m_pTabs = nullptr;
};

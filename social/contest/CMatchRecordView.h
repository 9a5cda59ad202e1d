#pragma once
#include "ui/layers/CCInterfaceFrameLayerEX.h"

class CButton;

// The contest's recording dialog: hold the record button to record (at most 30 s, with a level
// meter and the time), let go to stop. A recording of a second or more opens the submission
// dialog in its place; a shorter one shows the too-short picture and the dialog stays. It sends
// nothing. The close button closes it; a recording still running when it goes (close, back key,
// removal) is stopped, so the recorder is never left recording.
class CMatchRecordView : public CCInterfaceFrameLayerEX {
public:
    static constexpr float kLimit = 30.0f;
    static constexpr float kTooShort = 1.0f;
    static constexpr int kIndicatorTag = 1;

    static CMatchRecordView* create();
    ~CMatchRecordView() override;

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onExit() override;
    void InitUI() override;

    void OnRecordPressed(cocos2d::CCObject* sender);
    void OnRecordReleased(cocos2d::CCObject* sender);
    void OnTick(float dt);
    void OnClose(cocos2d::CCObject* sender);

    bool IsStarted() const { return m_bStarted; }
    float GetElapsed() const { return m_fElapsed; }
    cocos2d::CCLabelTTF* GetTimeLabel() const { return m_pTimeLabel; }
    cocos2d::CCNode* GetTooShortTip() const { return m_pTooShort; }
    CButton* GetRecordButton() const { return m_pRecord; }

private:
    CMatchRecordView();
    void ShowIndicator();
    // Stops a running recording without deciding what follows (the dialog is going).
    void AbandonRecording();

    cocos2d::CCNode* m_pPanel = nullptr;
    bool m_bStarted = false;
    float m_fElapsed = 0;
    cocos2d::CCLabelTTF* m_pTimeLabel = nullptr;
    cocos2d::CCSprite* m_pTooShort = nullptr;
    CButton* m_pRecord = nullptr;
};
